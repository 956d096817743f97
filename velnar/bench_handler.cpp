// SPDX-License-Identifier: MIT
#include "handlerbench.h"

#include "tform1.h"

namespace {

// Times the form's calculation handler for two pairs of n and k, setting the spin edits outside
// the timed loop.
void KombinacniCisla(benchmark::State &state)
{
    ShownForm<TForm1> shown;
    TForm1 &form = shown.form;
    form.SpinEditN->setValue(int(state.range(0)));
    form.SpinEditK->setValue(int(state.range(1)));
    for (auto _ : state)
        form.KombinacniCisla();
    // Fields still at their initial text would mean that a handler doing nothing was timed.
    if (form.EditPerm->text() == "????")
        state.SkipWithError("the handler wrote nothing");
}

} // namespace

BENCHMARK(KombinacniCisla)
    ->ArgNames({ "n", "k" })
    ->Args({ 5, 2 })
    ->Args({ 10, 10 })
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

HANDLER_BENCHMARK_MAIN()
