#include "CalculatorPage/StorageEstimate.h"

#include <QtGlobal>

#include <cmath>

namespace NM_Stovix {

namespace {

constexpr double kMaxGigabytes = 1000.0;

// A whole number held in a double, written without exponent or fraction. The
// values can pass what a 32- or 64-bit integer holds.
QString wholeNumber(double value)
{
    // + 0.0 turns a negative zero into 0, so "-0" is never shown.
    return QString::number(value + 0.0, 'f', 0);
}

} // namespace

bool StorageEstimate::isZeroRate(double kbps)
{
    return kbps > -1e-6 && kbps < 1e-6;
}

StorageEstimate::Time StorageEstimate::noRecording()
{
    Time time;
    time.form = Time::NoRecording;
    const QString dash(QChar(0x2013));
    time.days = dash;
    time.weeks = dash;
    time.months = dash;
    return time;
}

StorageEstimate::Time StorageEstimate::recordingTime(double recordedHours, int hoursPerDay)
{
    if (hoursPerDay <= 0)
        return noRecording();
    Time time;
    const double daysF = recordedHours / hoursPerDay;
    if (!std::isfinite(daysF))
        return time;
    // Truncated toward zero, as whole days, weeks and months are counted.
    const double days = std::trunc(daysF);
    const double weeks = std::trunc(daysF / 7);
    const double months = std::trunc(daysF / 30);
    if (days < 0)
        return time;

    time.form = Time::Decimal;
    time.days = wholeNumber(days);
    time.weeks = wholeNumber(weeks);
    time.months = wholeNumber(months);
    return time;
}

StorageEstimate::Size StorageEstimate::requiredDiskSize(double gigabytes)
{
    Size size;
    if (!std::isfinite(gigabytes))
        return size;
    const double rc = std::ceil(gigabytes);
    if (rc < 0)
        return size;
    if (rc <= kMaxGigabytes) {
        size.number = wholeNumber(rc);
        return size;
    }
    // Every size above 1000 GB is given in terabytes, however large: a need
    // shown as "0" would read as no need at all.
    size.number = wholeNumber(std::ceil(rc / 1000.0));
    size.terabytes = true;
    return size;
}

} // namespace NM_Stovix
