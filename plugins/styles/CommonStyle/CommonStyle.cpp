/*
 * Builds the program's style as a proxy over Qt's Fusion style.
 */
#include "CommonStyle.h"

#include <QStyleFactory>

CommonStyle::CommonStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}
