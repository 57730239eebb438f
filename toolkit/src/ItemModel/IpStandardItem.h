#ifndef KIVUI_IPSTANDARDITEM_H
#define KIVUI_IPSTANDARDITEM_H

#include "Core/LumoraGlobal.h"

#include <QStandardItem>

namespace kivui {

// A QStandardItem that sorts its text as dotted decimal fields, so that
// "10.0.0.9" comes before "10.0.0.10". Built with QStandardItem's constructors.
class LUMORA_EXPORT IpStandardItem : public QStandardItem
{
public:
    using QStandardItem::QStandardItem;

    // Field by field, numerically (each field read as atoi reads it); a text
    // that is a prefix of the other comes first.
    bool operator<(const QStandardItem& other) const override;
};

} // namespace kivui

#endif // KIVUI_IPSTANDARDITEM_H
