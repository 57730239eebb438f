/*
 * Keeps use-counted tables of label texts, caption widths, five-text sets and shapes so the device
 * list can know each row's line count without a card per row. acquire() turns a row's five texts
 * into a set handle and measures only texts that no live set holds; release() undoes one
 * acquire(). Each new text takes one use of its caption, and each new set takes one use of each of
 * its texts and of its shape. release() therefore drops them in the same nesting. setWidth() and
 * remeasure() rework shapes and widths in place for the live sets.
 */
#include "DeviceList/CardShapes.h"

#include <utility>

using NM_Stovix::DeviceItemWidget;

namespace {

// Joins the three parts of a text key; wholeOf() removes it again to get the text that is
// measured.
const QChar kSeparator(0x1f);

} // namespace

CardShapes::CardShapes(Measure measure, LineCount lineCount)
    : m_measure(std::move(measure))
    , m_lineCount(std::move(lineCount))
{
}

// The caption, the value and what follows it, apart: the same whole text may
// split otherwise, and so show another caption on a narrow card.
QString CardShapes::textKey(const DeviceItemWidget::InfoText& text)
{
    return text.before + kSeparator + text.value + kSeparator + text.after;
}

QString CardShapes::wholeOf(const QString& key)
{
    return QString(key).remove(kSeparator);
}

CardShapes::ShapeKey CardShapes::shapeKey(const Widths& widths)
{
    ShapeKey key;
    // Ten ids, the five text widths then the five caption widths, so sets of equal widths share
    // one shape and one line count.
    for (int i = 0; i < 5; ++i) {
        key.ids[i] = widths.text[i];
        key.ids[5 + i] = widths.caption[i];
    }
    return key;
}

CardShapes::Text CardShapes::measured(int label, const QString& key)
{
    // The caption is the part before the value, trimmed; different texts with the same caption
    // share one caption measurement.
    const QString caption = key.section(kSeparator, 0, 0).trimmed();
    Text text;
    text.width = m_measure(label, wholeOf(key));
    text.caption = m_captions[label].use(caption, [&] { return m_measure(label, caption); });
    return text;
}

CardShapes::Widths CardShapes::widthsOf(const SetKey& texts) const
{
    Widths widths;
    for (int i = 0; i < 5; ++i) {
        const Text& text = m_texts[i].at(texts.ids[i]);
        widths.text[i] = text.width;
        widths.caption[i] = m_captions[i].at(text.caption);
    }
    return widths;
}

int CardShapes::useShape(const Widths& widths)
{
    return m_shapes.use(shapeKey(widths), [&] { return Shape { widths, m_lineCount(widths, m_width) }; });
}

int CardShapes::acquire(const Texts& texts)
{
    QString keys[5];
    SetKey key;
    bool known = true;
    for (int i = 0; i < 5; ++i) {
        keys[i] = textKey(texts[i]);
        key.ids[i] = m_texts[i].find(keys[i]);
        // A text missing from any label means the set cannot exist yet either.
        known = known && key.ids[i] >= 0;
    }
    // A new set of texts uses each of them once more, measuring those no
    // row shows yet.
    if (!known || m_sets.find(key) < 0) {
        for (int i = 0; i < 5; ++i)
            key.ids[i] = m_texts[i].use(keys[i], [&] { return measured(i, keys[i]); });
    }
    // A set already known only gains a user: its texts hold one use per set, not one per row.
    return m_sets.use(key, [&] { return Set { useShape(widthsOf(key)) }; });
}

void CardShapes::release(int set)
{
    // Read before drop(), which empties the slot.
    const SetKey texts = m_sets.keyOf(set);
    const int shape = m_sets.at(set).shape;
    if (!m_sets.drop(set))
        return;
    for (int i = 0; i < 5; ++i) {
        const int caption = m_texts[i].at(texts.ids[i]).caption;
        if (m_texts[i].drop(texts.ids[i]))
            m_captions[i].drop(caption);
    }
    m_shapes.drop(shape);
    // With no rows left, every table's slots are discarded, so memory shrinks back.
    if (m_sets.size() == 0)
        clear();
}

void CardShapes::clear()
{
    for (int i = 0; i < 5; ++i) {
        m_texts[i].clear();
        m_captions[i].clear();
    }
    m_sets.clear();
    m_shapes.clear();
}

int CardShapes::lines(int set) const
{
    return m_shapes.at(m_sets.at(set).shape).lines;
}

bool CardShapes::setWidth(int width)
{
    if (width == m_width)
        return false;
    m_width = width;
    bool changed = false;
    // Each shape is counted once, however many sets share it.
    for (const int at : m_shapes.entries()) {
        Shape& shape = m_shapes[at];
        const int lines = m_lineCount(shape.widths, width);
        changed = changed || lines != shape.lines;
        shape.lines = lines;
    }
    return changed;
}

void CardShapes::remeasure()
{
    for (int i = 0; i < 5; ++i) {
        // Only the widths change; keys and use counts stay.
        for (const int at : m_captions[i].entries())
            m_captions[i][at] = m_measure(i, m_captions[i].keyOf(at));
        for (const int at : m_texts[i].entries())
            m_texts[i][at].width = m_measure(i, wholeOf(m_texts[i].keyOf(at)));
    }
    // Texts of equal widths may differ now, and texts that differed be equal.
    m_shapes.clear();
    // Rebuilt with one shape use per set, as acquire() gives, so release() still drops each shape
    // in step.
    for (const int at : m_sets.entries())
        m_sets[at].shape = useShape(widthsOf(m_sets.keyOf(at)));
}

int CardShapes::textCount() const
{
    int count = 0;
    for (const auto& texts : m_texts)
        count += texts.size();
    return count;
}
