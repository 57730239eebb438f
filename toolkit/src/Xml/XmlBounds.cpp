#include "Xml/XmlBounds_p.h"

#include <QDomNode>
#include <QHash>
#include <QStringList>

namespace kivui {
namespace {

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The value of a digit of a character reference; -1 for any other character.
int digitValue(QChar c, bool hex)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (hex && c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (hex && c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

// The replacement text of an entity value as the DOM keeps it: its character
// references become characters when the entity is declared, and are read as
// markup when it is referenced. The DOM keeps only the low 16 bits of a
// reference beyond the BMP ("&#x11003C;" reads as "<"), and so does this.
QString replacementText(const QStringRef& literal)
{
    QString text;
    text.reserve(literal.size());
    for (int i = 0; i < literal.size(); ++i) {
        if (literal.at(i) == QLatin1Char('&') && literal.mid(i + 1, 1) == QLatin1String("#")) {
            int k = i + 2;
            const bool hex
                = k < literal.size() && (literal.at(k) == QLatin1Char('x') || literal.at(k) == QLatin1Char('X'));
            if (hex)
                ++k;
            const int digits = k;
            ushort unit = 0;
            for (int d; k < literal.size() && (d = digitValue(literal.at(k), hex)) >= 0; ++k)
                unit = ushort(unit * (hex ? 16 : 10) + d);
            if (k > digits && k < literal.size() && literal.at(k) == QLatin1Char(';')) {
                text += QChar(unit);
                i = k;
                continue;
            }
        }
        text += literal.at(i);
    }
    return text;
}

// The code point of the character reference ("&#...;") that starts at `at`
// of `text`, in full (beyond Unicode, 0x110000); -1 when none starts there.
qint64 referencedCharacter(const QString& text, int at)
{
    if (text.midRef(at, 2) != QLatin1String("&#"))
        return -1;
    int k = at + 2;
    const bool hex = k < text.size() && (text.at(k) == QLatin1Char('x') || text.at(k) == QLatin1Char('X'));
    if (hex)
        ++k;
    const int digits = k;
    qint64 value = 0;
    for (int d; k < text.size() && (d = digitValue(text.at(k), hex)) >= 0; ++k)
        value = qMin<qint64>(value * (hex ? 16 : 10) + d, 0x110000);
    return k > digits && k < text.size() && text.at(k) == QLatin1Char(';') ? value : -1;
}

class BoundsScan
{
public:
    BoundsScan(const QString& text, const XmlBounds& bounds)
        : m_text(text)
        , m_bounds(bounds)
    {
    }

    QString fault()
    {
        int depth = 0;
        int i = 0;
        while (i >= 0 && i < m_text.size() && m_fault.isEmpty()) {
            const QChar c = m_text.at(i);
            if (c == QLatin1Char('&')) {
                i = reference(i);
            } else if (c != QLatin1Char('<')) {
                ++i;
            } else if (at(i, "<!--")) {
                i = after(i, "-->");
            } else if (at(i, "<![CDATA[")) {
                i = after(i, "]]>");
            } else if (at(i, "<?")) {
                i = after(i, "?>");
            } else if (at(i, "<!")) {
                i = declaration(i);
            } else if (at(i, "</")) {
                // Never below the top: stray end tags must not make room for
                // more depth than the tags that follow them build.
                depth = qMax(0, depth - 1);
                i = tagEnd(i);
            } else {
                const int end = tagEnd(i);
                // An empty element stands as deep as one with content; only
                // the elements after it stand higher.
                if (depth + 1 > m_bounds.depth)
                    fail(QStringLiteral("nested deeper than %1 levels").arg(m_bounds.depth));
                const bool empty = end > 0 && m_text.at(end - 2) == QLatin1Char('/');
                if (!empty)
                    ++depth;
                i = end;
            }
        }
        return m_fault;
    }

private:
    struct Entity
    {
        QString text;
        qint64 length = 0;
        bool markup = false;
        int nesting = 1; // levels of entities its expansion goes through
        enum { Unresolved, Resolving, Resolved } state = Unresolved;
    };

    void fail(const QString& why)
    {
        if (m_fault.isEmpty())
            m_fault = why;
    }

    bool at(int i, const char* marker) const { return m_text.midRef(i).startsWith(QLatin1String(marker)); }

    // Just past `marker` from `i` on; -1 when it never comes.
    int after(int i, const char* marker) const
    {
        const int found = m_text.indexOf(QLatin1String(marker), i + 1);
        return found < 0 ? -1 : found + int(qstrlen(marker));
    }

    // The name of the general entity referenced at `i` ("&name;"); empty for
    // a character reference or no reference at all. `end` is just past it.
    QStringRef referencedName(const QString& text, int i, int* end) const
    {
        int k = i + 1;
        while (k < text.size() && !isSpace(text.at(k)) && !QStringLiteral("&<>;\"'#%").contains(text.at(k)))
            ++k;
        if (k == i + 1 || k >= text.size() || text.at(k) != QLatin1Char(';'))
            return QStringRef();
        *end = k + 1;
        return text.midRef(i + 1, k - i - 1);
    }

    // Just past the reference at `i` (in text or an attribute value), its
    // expansion counted.
    int reference(int i)
    {
        int end = i + 1;
        const QStringRef name = referencedName(m_text, i, &end);
        const auto entity = m_entities.constFind(name.toString());
        if (!name.isEmpty() && entity != m_entities.constEnd())
            expand(entity->length);
        return end;
    }

    // Just past the reference at `i` in a literal of a declaration. The DOM
    // expands those of an attribute-list default as it reads the
    // declaration, so each is counted, once the entities it may name are all
    // declared and measured.
    int deferredReference(int i)
    {
        int end = i + 1;
        const QStringRef name = referencedName(m_text, i, &end);
        if (!name.isEmpty())
            ++m_deferred[name.toString()];
        return end;
    }

    void expand(qint64 characters)
    {
        m_expansion += characters;
        if (m_expansion > m_bounds.expansion)
            fail(QStringLiteral("its entities expand to more than %1 characters").arg(m_bounds.expansion));
    }

    // Just past the ">" that ends the tag at `i`; quoted values skipped, their
    // references counted.
    int tagEnd(int i)
    {
        QChar quote;
        for (int k = i + 1; k < m_text.size(); ++k) {
            const QChar c = m_text.at(k);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                else if (c == QLatin1Char('&'))
                    k = reference(k) - 1;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                return k + 1;
            }
        }
        return -1;
    }

    // Just past the declaration at `i` ("<!DOCTYPE ... [ ... ]>"), its entity
    // declarations taken in.
    int declaration(int i)
    {
        QChar quote;
        int brackets = 0;
        int k = at(i, "<!ENTITY") ? entityDeclaration(i) : i + 2;
        for (; k >= 0 && k < m_text.size() && m_fault.isEmpty(); ++k) {
            const QChar c = m_text.at(k);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                else if (c == QLatin1Char('<'))
                    fail(QStringLiteral("a declaration holds markup"));
                else if (c == QLatin1Char('&'))
                    k = deferredReference(k) - 1;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('<') && brackets > 0) {
                if (at(k, "<!--"))
                    k = after(k, "-->") - 1;
                else if (at(k, "<?"))
                    k = after(k, "?>") - 1;
                else if (at(k, "<!ENTITY"))
                    k = entityDeclaration(k) - 1;
                if (k < 0)
                    return -1;
            } else if (c == QLatin1Char('[')) {
                ++brackets;
            } else if (c == QLatin1Char(']')) {
                --brackets;
            } else if (c == QLatin1Char('>') && brackets <= 0) {
                resolveEntities();
                return k + 1;
            }
        }
        resolveEntities();
        return -1;
    }

    // Just past the name and value of the entity declaration at `i`; the
    // rest of the declaration is walked as any other.
    int entityDeclaration(int i)
    {
        if (m_sealed) {
            // The DOM takes entities from one document type, before the root.
            fail(QStringLiteral("declares entities after its document type"));
            return -1;
        }
        int k = i + int(qstrlen("<!ENTITY"));
        while (k < m_text.size() && isSpace(m_text.at(k)))
            ++k;
        if (k < m_text.size() && m_text.at(k) == QLatin1Char('%')) {
            fail(QStringLiteral("declares a parameter entity"));
            return -1;
        }
        const int nameStart = k;
        while (k < m_text.size() && !isSpace(m_text.at(k)) && !QStringLiteral("\"'>").contains(m_text.at(k)))
            ++k;
        const QString name = m_text.mid(nameStart, k - nameStart);
        while (k < m_text.size() && isSpace(m_text.at(k)))
            ++k;
        if (k >= m_text.size() || (m_text.at(k) != QLatin1Char('"') && m_text.at(k) != QLatin1Char('\'')))
            return k; // an external entity, which the DOM does not read
        const int close = m_text.indexOf(m_text.at(k), k + 1);
        if (close < 0)
            return -1;
        // The first declaration of a name binds it.
        if (!m_entities.contains(name)) {
            m_entities.insert(name, Entity { replacementText(m_text.midRef(k + 1, close - k - 1)) });
            m_declared.append(name);
        }
        return close + 1;
    }

    // Each entity declared so far, measured with its references expanded:
    // none may hold markup or be longer than the bound. Then the references
    // of the declaration's literals are counted.
    void resolveEntities()
    {
        if (!m_declared.isEmpty())
            m_sealed = true;
        for (const QString& name : qAsConst(m_declared)) {
            const Entity& entity = resolve(name);
            if (entity.markup)
                fail(QStringLiteral("declares an entity that holds markup"));
            else if (entity.length > m_bounds.entityLength)
                fail(QStringLiteral("declares an entity longer than %1 characters").arg(m_bounds.entityLength));
        }
        m_declared.clear();
        for (auto name = m_deferred.cbegin(); name != m_deferred.cend() && m_fault.isEmpty(); ++name) {
            if (m_entities.contains(name.key()))
                expand(resolve(name.key()).length * name.value());
        }
        m_deferred.clear();
    }

    const Entity& resolve(const QString& name)
    {
        // Entities within entities are expanded recursively, here and by the
        // DOM: a long chain of them would overflow the stack.
        constexpr int maxNesting = 32;
        Entity& entity = m_entities[name];
        if (entity.state == Entity::Resolving)
            fail(QStringLiteral("declares an entity that refers to itself"));
        else if (entity.state == Entity::Unresolved && m_nesting >= maxNesting)
            fail(QStringLiteral("nests entities deeper than %1 levels").arg(maxNesting));
        if (entity.state != Entity::Unresolved || !m_fault.isEmpty())
            return entity;
        entity.state = Entity::Resolving;
        ++m_nesting;
        const QString& text = entity.text;
        qint64 length = 0;
        int nesting = 1;
        bool markup = text.contains(QLatin1Char('<'));
        for (int i = 0; i < text.size() && m_fault.isEmpty();) {
            const bool ampersand = text.at(i) == QLatin1Char('&');
            const qint64 character = ampersand ? referencedCharacter(text, i) : -1;
            int end = i + 1;
            const QStringRef referenced = ampersand ? referencedName(text, i, &end) : QStringRef();
            // The DOM reads the text's references when the entity is
            // referenced, keeping only the low 16 bits of one beyond the BMP
            // ("&#x1D800;" reads as a lone surrogate); an ampersand that
            // begins no whole reference is finished by what follows the
            // reference to the entity ("&e;00;"), out of sight of any check.
            if (character >= 0 && !isXmlCharacter(uint(character)))
                fail(QStringLiteral("declares an entity that refers to a character XML cannot carry"));
            else if (character > 0xFFFF)
                fail(QStringLiteral("declares an entity that refers to a character beyond the BMP"));
            else if (ampersand && character < 0 && referenced.isEmpty())
                fail(QStringLiteral("declares an entity whose text holds an ampersand that begins no reference"));
            if (!referenced.isEmpty() && m_entities.contains(referenced.toString())) {
                const Entity& inner = resolve(referenced.toString());
                length += inner.length;
                markup = markup || inner.markup;
                nesting = qMax(nesting, inner.nesting + 1);
            } else {
                length += end - i;
            }
            // Counted only as far as the bound: nested entities multiply.
            length = qMin(length, qint64(m_bounds.entityLength) + 1);
            i = end;
        }
        entity.length = length;
        entity.markup = markup;
        entity.nesting = nesting;
        if (nesting > maxNesting)
            fail(QStringLiteral("nests entities deeper than %1 levels").arg(maxNesting));
        entity.state = Entity::Resolved;
        --m_nesting;
        return entity;
    }

    const QString& m_text;
    const XmlBounds m_bounds;
    QHash<QString, Entity> m_entities;
    QStringList m_declared;
    QHash<QString, qint64> m_deferred; // references in declarations, by name
    bool m_sealed = false;
    int m_nesting = 0;
    qint64 m_expansion = 0;
    QString m_fault;
};

} // namespace

QString xmlBoundsFault(const QString& text, const XmlBounds& bounds)
{
    return BoundsScan(text, bounds).fault();
}

bool isXmlCharacter(uint codePoint)
{
    if (codePoint < 0x20)
        return codePoint == 0x9 || codePoint == 0xA || codePoint == 0xD;
    return codePoint <= 0x10FFFF && !QChar::isSurrogate(codePoint) && codePoint != 0xFFFE && codePoint != 0xFFFF;
}

int xmlTreeDepth(const QDomNode& node)
{
    int deepest = 0;
    int depth = 1;
    QDomNode current = node.firstChild();
    while (!current.isNull()) {
        if (current.isElement())
            deepest = qMax(deepest, depth);
        if (current.hasChildNodes()) {
            current = current.firstChild();
            ++depth;
            continue;
        }
        while (current.nextSibling().isNull()) {
            current = current.parentNode();
            --depth;
            if (current.isNull() || current == node)
                return deepest;
        }
        current = current.nextSibling();
    }
    return deepest;
}

} // namespace kivui
