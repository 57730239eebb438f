// The month calendar with many day marks: ours (marks kept by date, drawn as
// corner triangles) against QCalendarWidget with one date text format per
// marked date, on the same dates: setting 10,000 marks, 1,000 repaints of the
// month grid and 1,000 colour look-ups.
// Prints the line "ratio calendar: R (ours A ms, peer B ms)", R our time over the peer's.

#include "Calendar/CalendarView.h"
#include "Calendar/CalendarWidget.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QTextCharFormat>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Times the same three phases on the project's calendar and on QCalendarWidget, building each side
// afresh in every one of five rounds. runOurs and runPeer each return a Phases of three timings
// and add their successful look-ups to a counter the caller owns. main keeps the fastest time of
// each phase across rounds and sums those minima for the reported ratio. The two found counters
// are compared at the end to check that both sides answered the look-ups alike.
const int Repetitions = 5;
const int Marks = 10000;
const int Repaints = 1000;
const int Lookups = 1000;
// The marks cover 10,000 consecutive days from here, 2010-01-01 through 2037-05-18, so the shown
// month of May 2024 lies wholly inside the marked span.
const QDate FirstMarked(2010, 1, 1);
const QDate Shown(2024, 5, 15);

// Cycles three colours by index, so day i and day i + 3 share one; for example, i = 4 gives blue.
QColor markColour(int i)
{
    static const QColor colours[] = { Qt::red, Qt::blue, QColor(0, 160, 60) };
    return colours[i % 3];
}

struct Phases
{
    // Each phase starts huge so that the first keepFastest adopts that run's times.
    double marks = 1e300;
    double repaints = 1e300;
    double lookups = 1e300;

    // Takes the minimum of each phase on its own, so total() may add phases taken from different
    // rounds.
    void keepFastest(const Phases& run)
    {
        marks = std::min(marks, run.marks);
        repaints = std::min(repaints, run.repaints);
        lookups = std::min(lookups, run.lookups);
    }
    double total() const { return marks + repaints + lookups; }
};

Phases runOurs(int* found)
{
    kivui::CalendarWidget calendar;
    calendar.SetSelectedDate(Shown);
    calendar.show();
    // Lets the first layout and paint finish before timing, so the repaint phase measures only
    // repeated repaints.
    QApplication::processEvents();
    QWidget* grid = calendar.findChild<kivui::CalendarView*>()->viewport();

    Phases phases;
    phases.marks = TestSupport::elapsedMs([&] {
        for (int i = 0; i < Marks; ++i)
            calendar.SetDayMarkColor(FirstMarked.addDays(i), markColour(i));
    });
    phases.repaints = TestSupport::elapsedMs([&] {
        for (int i = 0; i < Repaints; ++i)
            grid->repaint();
    });
    phases.lookups = TestSupport::elapsedMs([&] {
        // Steps a week at a time: the last day looked up is 7 × 999 = 6,993 days on, still inside
        // the 10,000 marked days.
        for (int i = 0; i < Lookups; ++i)
            *found += calendar.GetColorByTickType(FirstMarked.addDays(i * 7)).isValid() ? 1 : 0;
    });
    return phases;
}

Phases runPeer(int* found)
{
    QCalendarWidget calendar;
    calendar.setFixedSize(191, 200);
    calendar.setSelectedDate(Shown);
    calendar.show();
    QApplication::processEvents();
    QWidget* grid = calendar.findChild<QTableView*>()->viewport();

    Phases phases;
    phases.marks = TestSupport::elapsedMs([&] {
        for (int i = 0; i < Marks; ++i) {
            QTextCharFormat format;
            format.setBackground(markColour(i));
            calendar.setDateTextFormat(FirstMarked.addDays(i), format);
        }
    });
    phases.repaints = TestSupport::elapsedMs([&] {
        for (int i = 0; i < Repaints; ++i)
            grid->repaint();
    });
    phases.lookups = TestSupport::elapsedMs([&] {
        for (int i = 0; i < Lookups; ++i)
            *found += calendar.dateTextFormat(FirstMarked.addDays(i * 7)).background().color().isValid() ? 1 : 0;
    });
    return phases;
}

} // namespace

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform only when the caller chose none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Phases ours;
    Phases peer;
    int oursFound = 0;
    int peerFound = 0;
    // Both sides run once in each round, and both found counters keep growing across all five
    // rounds.
    for (int r = 0; r < Repetitions; ++r) {
        ours.keepFastest(runOurs(&oursFound));
        peer.keepFastest(runPeer(&peerFound));
    }
    if (oursFound != peerFound)
        std::fprintf(stderr, "look-ups differ: ours found %d, peer %d\n", oursFound, peerFound);

    std::printf("set %d marks     ours %9.3f ms  peer %9.3f ms\n", Marks, ours.marks, peer.marks);
    std::printf("%d repaints    ours %9.3f ms  peer %9.3f ms\n", Repaints, ours.repaints, peer.repaints);
    std::printf("%d look-ups    ours %9.3f ms  peer %9.3f ms\n", Lookups, ours.lookups, peer.lookups);
    TestSupport::printRatio("calendar", ours.total(), peer.total(), 3);
    return 0;
}
