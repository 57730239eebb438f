#ifndef RESULT_H
#define RESULT_H

#include <QString>

// The calculator page's current result texts, copied by value into the PDF report.
// Every field is ready-made text (or a whole number); readers only place them.
struct Result
{
    // Recording time for a given disk space.
    QString diskSpace; // size text followed directly by "TB" or "GB"
    int spaceHoursPerDay = 0;
    QString timeByDay;
    QString timeByWeek;
    QString timeByMonth;

    // Disk space for a given recording period.
    QString recordingTime;
    int timeHoursPerDay = 0;
    QString requiredDiskSpace;

    // Totals as last announced by the device list.
    QString channelCount;
    QString IPCCount;
    QString DVRCount;
    QString bandWidth; // number followed directly by its unit text
};

#endif // RESULT_H
