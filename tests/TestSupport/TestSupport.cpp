#include "TestSupport/TestSupport.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

namespace TestSupport {

QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

double minimumMs(int repetitions, const std::function<void()>& work)
{
    double best = std::numeric_limits<double>::max();
    for (int r = 0; r < repetitions; ++r) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace TestSupport
