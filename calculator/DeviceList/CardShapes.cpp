#include "DeviceList/CardShapes.h"

#include <utility>

using NM_Stovix::DeviceItemWidget;

namespace {

const QChar kSeparator(0x1f);

} // namespace

CardShapes::CardShapes(Measure measure, LineCount lineCount)
    : m_measure(std::move(measure))
    , m_lineCount(std::move(lineCount))
{
}

template <typename Entry> int CardShapes::place(QVector<Entry>& entries, QVector<int>& unused, const Entry& entry)
{
    // Slots of entries gone are used again, so a table is never larger than
    // it was with the most rows.
    if (!unused.isEmpty()) {
        const int at = unused.takeLast();
        entries[at] = entry;
        return at;
    }
    entries.append(entry);
    return entries.size() - 1;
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
    for (int i = 0; i < 5; ++i) {
        key.ids[i] = widths.text[i];
        key.ids[5 + i] = widths.caption[i];
    }
    return key;
}

int CardShapes::captionWidth(int label, const QString& caption)
{
    const auto known = m_captionWidths[label].constFind(caption);
    if (known != m_captionWidths[label].constEnd())
        return known.value();
    const int width = m_measure(label, caption);
    m_captionWidths[label].insert(caption, width);
    return width;
}

int CardShapes::findText(int label, const DeviceItemWidget::InfoText& text)
{
    const QString key = textKey(text);
    const auto known = m_textOf[label].constFind(key);
    if (known != m_textOf[label].constEnd())
        return known.value();
    Text entry;
    entry.key = key;
    entry.caption = DeviceItemWidget::captionLine(text);
    entry.width = m_measure(label, text.whole());
    entry.captionWidth = captionWidth(label, entry.caption);
    const int at = place(m_texts[label], m_unusedTexts[label], entry);
    m_textOf[label].insert(key, at);
    return at;
}

CardShapes::Widths CardShapes::widthsOf(const Set& set) const
{
    Widths widths;
    for (int i = 0; i < 5; ++i) {
        const Text& text = m_texts[i].at(set.texts.ids[i]);
        widths.text[i] = text.width;
        widths.caption[i] = text.captionWidth;
    }
    return widths;
}

int CardShapes::useShape(const Widths& widths)
{
    const ShapeKey key = shapeKey(widths);
    int at = m_shapeOf.value(key, -1);
    if (at < 0) {
        Shape shape;
        shape.widths = widths;
        shape.lines = m_lineCount(widths, m_width);
        at = place(m_shapes, m_unusedShapes, shape);
        m_shapeOf.insert(key, at);
    }
    ++m_shapes[at].sets;
    return at;
}

void CardShapes::dropShape(int shape)
{
    Shape& entry = m_shapes[shape];
    if (--entry.sets > 0)
        return;
    m_shapeOf.remove(shapeKey(entry.widths));
    m_unusedShapes.append(shape);
}

int CardShapes::acquire(const Texts& texts)
{
    SetKey key;
    for (int i = 0; i < 5; ++i)
        key.ids[i] = findText(i, texts[i]);
    int at = m_setOf.value(key, -1);
    if (at < 0) {
        Set set;
        set.texts = key;
        for (int i = 0; i < 5; ++i)
            ++m_texts[i][key.ids[i]].sets;
        set.shape = useShape(widthsOf(set));
        at = place(m_sets, m_unusedSets, set);
        m_setOf.insert(key, at);
    }
    ++m_sets[at].rows;
    return at;
}

void CardShapes::release(int set)
{
    Set& entry = m_sets[set];
    if (--entry.rows > 0)
        return;
    for (int i = 0; i < 5; ++i) {
        const int textAt = entry.texts.ids[i];
        Text& text = m_texts[i][textAt];
        if (--text.sets > 0)
            continue;
        m_textOf[i].remove(text.key);
        text = Text();
        m_unusedTexts[i].append(textAt);
    }
    dropShape(entry.shape);
    m_setOf.remove(entry.texts);
    m_unusedSets.append(set);
    if (m_setOf.isEmpty())
        clear();
}

void CardShapes::clear()
{
    for (int i = 0; i < 5; ++i) {
        m_texts[i].clear();
        m_unusedTexts[i].clear();
        m_textOf[i].clear();
        m_captionWidths[i].clear();
    }
    m_sets.clear();
    m_unusedSets.clear();
    m_setOf.clear();
    m_shapes.clear();
    m_unusedShapes.clear();
    m_shapeOf.clear();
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
    for (const int at : qAsConst(m_shapeOf)) {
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
        m_captionWidths[i].clear();
        for (const int at : qAsConst(m_textOf[i])) {
            Text& text = m_texts[i][at];
            text.width = m_measure(i, wholeOf(text.key));
            text.captionWidth = captionWidth(i, text.caption);
        }
    }
    // Texts of equal widths may differ now, and texts that differed be equal.
    m_shapes.clear();
    m_unusedShapes.clear();
    m_shapeOf.clear();
    for (const int at : qAsConst(m_setOf))
        m_sets[at].shape = useShape(widthsOf(m_sets.at(at)));
}

int CardShapes::textCount() const
{
    int count = 0;
    for (const QHash<QString, int>& texts : m_textOf)
        count += texts.size();
    return count;
}
