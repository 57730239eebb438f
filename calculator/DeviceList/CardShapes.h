#ifndef CARDSHAPES_H
#define CARDSHAPES_H

#include "DeviceCard/DeviceItemWidget.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

// What the device list knows of the texts its rows show, without a card for
// each row: how wide each label's text is, and how many rows of information a
// card needs for them at the list's width.
//
// Three tables, each holding only what the live rows use (an entry goes with
// the last row using it): the texts of each label with their widths; the sets
// of five texts that rows show; and the shapes, the different widths of those
// sets, which take the same rows at any card width. A change of width counts
// the rows of each shape once; a change of font measures each text once; new
// texts for a row measure only what no row shows yet. The work follows the
// rows and the different texts they show, never the texts they showed before.
class CardShapes
{
public:
    using Texts = NM_Stovix::DeviceItemWidget::InfoTexts;
    using Widths = NM_Stovix::DeviceItemWidget::TextWidths;
    // The width `text` needs in the label at `label` (0 to 4).
    using Measure = std::function<int(int label, const QString& text)>;
    // The rows of information a card `width` pixels wide needs for texts of `widths`.
    using LineCount = std::function<int(const Widths& widths, int width)>;

    CardShapes(Measure measure, LineCount lineCount);

    // Takes `texts` into use for one more row, at the current width; returns
    // the handle of the row's set of texts.
    int acquire(const Texts& texts);
    // Gives up one use of `set`, a handle that acquire() returned.
    void release(int set);
    // Forgets every text, set and shape.
    void clear();

    // The rows of information the texts of `set` need at the current width.
    int lines(int set) const;
    int width() const { return m_width; }
    // Makes `width` the current width; true when the lines of some set changed.
    bool setWidth(int width);
    // Measures every text again, for another font or style.
    void remeasure();

    // How many different texts, sets and shapes the live rows use.
    int textCount() const;
    int setCount() const { return m_setOf.size(); }
    int shapeCount() const { return m_shapeOf.size(); }

private:
    struct Text
    {
        QString key;
        QString caption;
        int width = 0;
        int captionWidth = 0;
        int sets = 0;
    };
    // The ids of a set's five texts; of a shape's ten widths.
    template <int N> struct Key
    {
        std::array<int, N> ids {};
        friend bool operator==(const Key& a, const Key& b) { return a.ids == b.ids; }
        friend uint qHash(const Key& key, uint seed = 0) { return qHashRange(key.ids.begin(), key.ids.end(), seed); }
    };
    using SetKey = Key<5>;
    struct Set
    {
        SetKey texts {};
        int shape = -1;
        int rows = 0;
    };
    using ShapeKey = Key<10>;
    struct Shape
    {
        Widths widths;
        int lines = 0;
        int sets = 0;
    };

    static QString textKey(const NM_Stovix::DeviceItemWidget::InfoText& text);
    static QString wholeOf(const QString& key);
    static ShapeKey shapeKey(const Widths& widths);
    int findText(int label, const NM_Stovix::DeviceItemWidget::InfoText& text);
    int captionWidth(int label, const QString& caption);
    Widths widthsOf(const Set& set) const;
    int useShape(const Widths& widths);
    void dropShape(int shape);

    template <typename Entry> static int place(QVector<Entry>& entries, QVector<int>& unused, const Entry& entry);

    Measure m_measure;
    LineCount m_lineCount;
    int m_width = 0;

    QVector<Text> m_texts[5];
    QVector<int> m_unusedTexts[5];
    QHash<QString, int> m_textOf[5];
    // The captions of the live texts' patterns: a handful per label.
    QHash<QString, int> m_captionWidths[5];

    QVector<Set> m_sets;
    QVector<int> m_unusedSets;
    QHash<SetKey, int> m_setOf;

    QVector<Shape> m_shapes;
    QVector<int> m_unusedShapes;
    QHash<ShapeKey, int> m_shapeOf;
};

#endif // CARDSHAPES_H
