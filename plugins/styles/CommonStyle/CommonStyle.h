#ifndef COMMONSTYLE_H
#define COMMONSTYLE_H

#include <QProxyStyle>

// The program's widget style: Fusion, which draws the same on every desktop,
// under the program's style sheets.
class CommonStyle : public QProxyStyle
{
    Q_OBJECT

public:
    CommonStyle();
};

#endif // COMMONSTYLE_H
