#ifndef KIVUI_ITEMDATAROLE_H
#define KIVUI_ITEMDATAROLE_H

#include "Core/LumoraGlobal.h"
#include "Data/MultiPairData.h"

#include <QList>
#include <QMetaType>

namespace kivui {

// The item-data roles the toolkit's models, views and delegates share, beside
// Qt's own (Qt::UserRole is 32). Stored models and clients use the numbers;
// the type carries a role in signatures and has no enumerators, so any number
// converts to it with a static_cast. Its name is the one the views use when
// they invoke a delegate slot by name, so it must stay "kivui::ItemDataRole".
enum ItemDataRole : int {};

// Names for the numbers, for readability in code. The numbers are the
// contract: clients and stored models use them directly.
namespace Role {
constexpr int ItemFlags = 31; // int, Qt::ItemFlags of one tree-model cell; default 57
constexpr int ComboUserData = 32; // Qt::UserRole: a combo-box item's user data
constexpr int HeaderCheckCount = 33; // header section 0: checked rows that count as all checked
constexpr int PageTag = 33; // column 0 of a paged view's source rows: "Page001"...
constexpr int SliceColor = 33; // a pie-chart slice's colour name
constexpr int NoPixmapHit = 132; // never stored: no picture under the mouse
constexpr int AlternateDecoration = 134; // QIcon shown instead of a standard item's decoration
constexpr int AlternateDisplay = 135; // QString shown instead of a standard item's text
constexpr int AllRowValue = 136; // int 0 of the combo-box model's "All" row
constexpr int EnabledBits = 137; // int, bit 0x20 set = enabled; absent = enabled
constexpr int Choices = 142; // QStringList or QList<MultiPairData>: the cell's choices
constexpr int ChoiceIndex = 143; // int, the chosen choice; -1 or absent: match by text
constexpr int ChoiceUserData = 144; // the chosen choice's user data; its pair key in 142
constexpr int DateTime = 145; // QDateTime: the editor is a date-time field
constexpr int Date = 146; // QDate: the editor is a date field
constexpr int ValidatorPattern = 152; // QRegExp of the cell's line-edit validator
constexpr int MaxLength = 153; // int, byte limit of the cell's line edit; -1 none
constexpr int HeaderCheckable = 162; // bool, header: the header check box can be clicked
constexpr int HeaderSectionWidth = 164; // unsigned int, header: initial section width in pixels
constexpr int HighlightWords = 183; // QStringList, header section 0: words to highlight
constexpr int Background = 192; // QColor filled behind the cell
constexpr int PixmapAlignment = 202; // Qt::AlignLeft or Qt::AlignRight: side of the pictures
constexpr int PixmapShowState = 203; // QStyle::State bits while the pictures are drawn; 0 always
constexpr int Pixmap1 = 212; // first cell picture
constexpr int Pixmap2 = 213;
constexpr int Pixmap3 = 214;
constexpr int ExtraPixmap1 = 215; // pictures after the last of 212-214
constexpr int ExtraPixmap2 = 216;
constexpr int Pixmap1ToolTip = 242; // tool tips of pictures 212 to 216
constexpr int Pixmap2ToolTip = 243;
constexpr int Pixmap3ToolTip = 244;
constexpr int ExtraPixmap1ToolTip = 245;
constexpr int ExtraPixmap2ToolTip = 246;
constexpr int HandCursor = 252; // any valid value: the pointing hand over the whole cell
} // namespace Role

// The pair keys of one choice in a QList<MultiPairData> held in role 142.
namespace ChoiceKey {
constexpr int Text = 0;
constexpr int Icon = 1;
constexpr int UserData = Role::ChoiceUserData;
} // namespace ChoiceKey

// Registers "kivui::ItemDataRole" and "QList<kivui::MultiPairData>" with Qt's
// meta-type system. The library does it when it loads; calling it again is harmless.
LUMORA_EXPORT void RegisterItemDataRoleMetaTypes();

} // namespace kivui

Q_DECLARE_METATYPE(kivui::ItemDataRole)

#endif // KIVUI_ITEMDATAROLE_H
