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
// Tables holding only what the live rows use (an entry goes with the last row
// using it): the texts of each label with their widths, and their captions';
// the sets of five texts that rows show; and the shapes, the different widths
// of those sets, which take the same rows at any card width. A change of width counts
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
    int setCount() const { return m_sets.size(); }
    int shapeCount() const { return m_shapes.size(); }

private:
    // Entries of one kind with the count of their users, found by key: an
    // entry goes with its last user, and its slot serves the next one, so a
    // table is never larger than it was with the most rows.
    template <typename Key, typename Value> class CountedTable
    {
    public:
        // The entry of `key`, -1 when there is none.
        int find(const Key& key) const { return m_ids.value(key, -1); }
        // The entry of `key`, made of `make()` when there is none, with one more user.
        template <typename Make> int use(const Key& key, Make make)
        {
            int id = find(key);
            if (id < 0) {
                id = m_unused.isEmpty() ? m_slots.size() : m_unused.takeLast();
                if (id == m_slots.size())
                    m_slots.append(Slot());
                m_slots[id] = Slot { key, make(), 0 };
                m_ids.insert(key, id);
            }
            ++m_slots[id].users;
            return id;
        }
        // One user fewer; true when it was the last and the entry is gone.
        bool drop(int id)
        {
            Slot& slot = m_slots[id];
            if (--slot.users > 0)
                return false;
            m_ids.remove(slot.key);
            slot = Slot();
            m_unused.append(id);
            return true;
        }
        Value& operator[](int id) { return m_slots[id].value; }
        const Value& at(int id) const { return m_slots.at(id).value; }
        const Key& keyOf(int id) const { return m_slots.at(id).key; }
        // The live entries.
        QList<int> entries() const { return m_ids.values(); }
        int size() const { return m_ids.size(); }
        void clear()
        {
            m_slots.clear();
            m_unused.clear();
            m_ids.clear();
        }

    private:
        struct Slot
        {
            Key key;
            Value value;
            int users = 0;
        };
        QVector<Slot> m_slots;
        QVector<int> m_unused;
        QHash<Key, int> m_ids;
    };

    // Keyed by caption, value and what follows, apart.
    struct Text
    {
        int width = 0;
        // Its caption on a line of its own, in the label's captions.
        int caption = -1;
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
        int shape = -1;
    };
    using ShapeKey = Key<10>;
    struct Shape
    {
        Widths widths;
        int lines = 0;
    };

    static QString textKey(const NM_Stovix::DeviceItemWidget::InfoText& text);
    static QString wholeOf(const QString& key);
    static ShapeKey shapeKey(const Widths& widths);
    Text measured(int label, const QString& key);
    Widths widthsOf(const SetKey& texts) const;
    int useShape(const Widths& widths);

    Measure m_measure;
    LineCount m_lineCount;
    int m_width = 0;

    CountedTable<QString, Text> m_texts[5];
    // The widths of the texts' captions: a handful per label.
    CountedTable<QString, int> m_captions[5];
    CountedTable<SetKey, Set> m_sets;
    CountedTable<ShapeKey, Shape> m_shapes;
};

#endif // CARDSHAPES_H
