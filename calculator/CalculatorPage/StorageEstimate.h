#ifndef NM_STOVIX_STORAGEESTIMATE_H
#define NM_STOVIX_STORAGEESTIMATE_H

#include <QString>

namespace NM_Stovix {

// The rounding, limits and number forms of the calculator page's two results,
// kept apart from the widgets. The page shows these numbers and its result
// record holds the same numbers with their units, so the report always prints
// what the page shows.
class StorageEstimate
{
public:
    // How long a disk lasts, in whole days, weeks and 30-day months.
    struct Time
    {
        enum Form {
            Zero, // a negative or endless time: no figure to give
            NoRecording, // nothing records: the disk never fills
            Decimal, // whole numbers, however many digits
        };
        Form form = Zero;
        QString days = QStringLiteral("0");
        QString weeks = QStringLiteral("0");
        QString months = QStringLiteral("0");
    };

    // How much disk a period needs: a whole number of gigabytes up to 1000,
    // above that whole terabytes (1000 GB each), both rounded up.
    struct Size
    {
        QString number = QStringLiteral("0");
        bool terabytes = false;
    };

    // Rates strictly between -1e-6 and 1e-6 kbps count as no rate at all.
    static bool isZeroRate(double kbps);

    // The time of a disk that nothing records to (no rate, or no hours a
    // day): a dash for each figure, as no number of days says "for ever" and
    // 0 days would say the opposite.
    static Time noRecording();

    // `recordedHours` of recording spread over days of `hoursPerDay` hours,
    // written whole: the result pages fit any number of digits into their
    // panels. No hours a day records nothing.
    static Time recordingTime(double recordedHours, int hoursPerDay);

    // The disk that `gigabytes` of recording need; a negative or non-finite
    // size gives 0 GB.
    static Size requiredDiskSize(double gigabytes);
};

} // namespace NM_Stovix

#endif // NM_STOVIX_STORAGEESTIMATE_H
