// SPDX-License-Identifier: MIT
#include "handlerbench.h"

#include "tform1.h"

namespace {

void VypocetFaktorialu(benchmark::State &state)
{
    ShownForm<TForm1> shown;
    TForm1 &form = shown.form;
    // The text is set once, before the timed loop, so each pass times the handler alone.
    form.SpinEdit1->setText(QString::number(state.range(0)));
    for (auto _ : state)
        form.VypocetFaktorialu();
    if (form.Edit_Rekurze->text().isEmpty())
        state.SkipWithError("the handler wrote nothing");
}

} // namespace

// 3 takes three multiplications each way; 2147483646 stops early on a zero product, or at once in
// the recursion.
BENCHMARK(VypocetFaktorialu)
    ->ArgName("n")
    ->Arg(3)
    ->Arg(2147483646)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

HANDLER_BENCHMARK_MAIN()
