// SPDX-License-Identifier: MIT
#pragma once

#include "tspinedit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

// Random input for a whole window: keys from the whole keyboard sent to whatever has the focus,
// clicks on the controls, and presses held on the spin buttons long enough to repeat.
namespace RandomInput {

struct Event {
    enum Kind { Key, Click, Hold } kind = Key;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text;
    QString clipboard; // put on the clipboard first, for Ctrl+V
    QString target; // a control's name, "name/up" or "name/down" for a spin button
    int repeats = 0; // for a hold: how many repeats it lasts

    QString describe() const
    {
        switch (kind) {
        case Click:
            return "click " + target;
        case Hold:
            return QString("hold %1 for %2 repeats").arg(target).arg(repeats);
        case Key:
            break;
        }
        QString name = QKeySequence(key | modifiers).toString();
        if (!text.isEmpty() && text.front().isPrint())
            name = '"' + text + '"';
        if (!clipboard.isNull())
            name += " pasting \"" + clipboard + '"';
        return "key " + name;
    }
};

inline QString randomText(std::mt19937 &random)
{
    static const QString alphabet = QString::fromUtf8("0123456789+-,. abcxyzěščř*\t");
    std::uniform_int_distribution<int> length(0, 12), pick(0, int(alphabet.size()) - 1);
    QString text;
    for (int i = length(random); i > 0; --i)
        text += alphabet[pick(random)];
    if (std::bernoulli_distribution(0.2)(random))
        text = QString::number(std::uniform_int_distribution<qint64>(-3000000000LL, 3000000000LL)(random));
    return text;
}

// The events of one run, drawn from the seed alone.
inline std::vector<Event> events(quint32 seed, int count, const QStringList &clickTargets,
                                 const QStringList &holdTargets)
{
    struct KeyChoice {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
    };
    static const KeyChoice keys[] = {
        { Qt::Key_Backspace, {}, "\b" },     { Qt::Key_Delete, {}, "\x7f" },
        { Qt::Key_Left, {}, "" },           { Qt::Key_Right, {}, "" },
        { Qt::Key_Home, {}, "" },           { Qt::Key_End, {}, "" },
        { Qt::Key_Escape, {}, "\x1b" },     { Qt::Key_Return, {}, "\r" },
        { Qt::Key_Enter, Qt::KeypadModifier, "\r" },
        { Qt::Key_Up, {}, "" },             { Qt::Key_Down, {}, "" },
        { Qt::Key_Tab, {}, "\t" },          { Qt::Key_Backtab, Qt::ShiftModifier, "" },
        { Qt::Key_A, Qt::ControlModifier, "\x01" }, { Qt::Key_Z, Qt::ControlModifier, "\x1a" },
        { Qt::Key_X, Qt::ControlModifier, "\x18" }, { Qt::Key_C, Qt::ControlModifier, "\x03" },
        { Qt::Key_PageUp, {}, "" },         { Qt::Key_F2, {}, "" },
        { Qt::Key_Space, {}, " " },
    };
    static const QString printable = QString::fromUtf8("0123456789+-,.aZ*/=éž");

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 999);
    std::vector<Event> drawn;
    drawn.reserve(count);
    for (int i = 0; i < count; ++i) {
        Event event;
        const int roll = percent(random);
        if (roll < 2 && !holdTargets.isEmpty()) {
            event.kind = Event::Hold;
            event.target = holdTargets[std::uniform_int_distribution<int>(0, int(holdTargets.size()) - 1)(random)];
            event.repeats = std::uniform_int_distribution<int>(1, 3)(random);
        } else if (roll < 150) {
            event.kind = Event::Click;
            event.target = clickTargets[std::uniform_int_distribution<int>(0, int(clickTargets.size()) - 1)(random)];
        } else if (roll < 550) {
            const QChar c = printable[std::uniform_int_distribution<int>(0, int(printable.size()) - 1)(random)];
            event.text = QString(c);
            event.key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        } else if (roll < 600) {
            event.key = Qt::Key_V;
            event.modifiers = Qt::ControlModifier;
            event.text = "\x16";
            event.clipboard = randomText(random);
        } else {
            const KeyChoice &choice = keys[std::uniform_int_distribution<int>(0, std::size(keys) - 1)(random)];
            event.key = choice.key;
            event.modifiers = choice.modifiers;
            event.text = QString::fromLatin1(choice.text);
        }
        drawn.push_back(event);
    }
    return drawn;
}

inline QWidget *resolve(QWidget &form, const QString &target)
{
    const QString name = target.section('/', 0, 0);
    auto *control = form.findChild<QWidget *>(name);
    if (auto *spin = qobject_cast<TSpinEdit *>(control)) {
        if (target.endsWith("/up"))
            return spin->upButton();
        if (target.endsWith("/down"))
            return spin->downButton();
    }
    return control;
}

// Sends the event to the form as the keyboard or the mouse would. Returns false for an event
// that would reach one of the excluded controls (the one that ends the program), unsent.
inline bool play(const Event &event, QWidget &form, const QList<QWidget *> &excluded = {})
{
    if (event.kind == Event::Key) {
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
        if (excluded.contains(focus) && event.key == Qt::Key_Space)
            return false;
        if (!event.clipboard.isNull())
            QGuiApplication::clipboard()->setText(event.clipboard);
        QTest::sendKeyEvent(QTest::Click, focus, event.key, event.text, event.modifiers);
        return true;
    }
    QWidget *target = resolve(form, event.target);
    if (!target || excluded.contains(target))
        return false;
    if (event.kind == Event::Click) {
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        return true;
    }
    auto *button = qobject_cast<QAbstractButton *>(target);
    QTest::mousePress(target, Qt::LeftButton, {}, target->rect().center());
    // The step on the press, then the given number of repeats; each shows as a text change.
    for (int repeat = 0; repeat < event.repeats; ++repeat)
        QTest::qWait(repeat == 0 ? button->autoRepeatDelay() : button->autoRepeatInterval());
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->rect().center());
    return true;
}

// Ends the process, with the seed and the events so far, when one event takes longer than the
// limit: a hang then fails the test instead of holding it up.
class Watchdog {
public:
    Watchdog(quint32 seed, const std::vector<Event> &events, std::chrono::milliseconds limit)
        : m_seed(seed)
        , m_events(events)
        , m_limit(limit)
        , m_thread([this] { watch(); })
    {
    }

    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    void starting(int index)
    {
        std::lock_guard lock(m_mutex);
        m_index = index;
        m_started = std::chrono::steady_clock::now();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stopping; })) {
            if (m_index >= 0 && std::chrono::steady_clock::now() - m_started > m_limit) {
                std::fprintf(stderr, "FAIL: event %d did not finish within %lld ms (seed %u):\n",
                             m_index, static_cast<long long>(m_limit.count()), m_seed);
                for (int i = 0; i <= m_index; ++i)
                    std::fprintf(stderr, "  %d: %s\n", i, qPrintable(m_events[i].describe()));
                std::_Exit(1);
            }
        }
    }

    const quint32 m_seed;
    const std::vector<Event> &m_events;
    const std::chrono::milliseconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    int m_index = -1;
    std::chrono::steady_clock::time_point m_started;
    std::thread m_thread;
};

// The seed of a run: RANDOM_INPUT_SEED from the environment, or the fixed one given.
inline quint32 seed(quint32 fixed)
{
    bool ok = false;
    const quint32 chosen = qEnvironmentVariable("RANDOM_INPUT_SEED").toUInt(&ok);
    return ok ? chosen : fixed;
}

// The failure report: the seed, and the events up to and including the first that broke the rule.
inline QByteArray failure(quint32 seed, const std::vector<Event> &events, int index,
                          const QString &what)
{
    QString report = QString("%1 after event %2 (seed %3); the shortest failing prefix:\n")
                         .arg(what)
                         .arg(index)
                         .arg(seed);
    for (int i = 0; i <= index; ++i)
        report += QString("  %1: %2\n").arg(i).arg(events[i].describe());
    return report.toUtf8();
}

} // namespace RandomInput
