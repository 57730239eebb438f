#include "Xml/GenericDS.h"
#include "Core/LumoraLogging.h"

#include <QDebug>
#include <QDomProcessingInstruction>
#include <QDomText>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace kivui {
namespace {

// A document of its own for every handle that stands on nothing. A default
// QDomDocument has no implementation yet, so copies of it would not share the
// content that a later load puts in; this one does.
QDomDocument emptyDocument()
{
    return QDomDocument(QDomDocumentType());
}

QDomElement childElementAt(const QDomElement& parent, int index)
{
    if (index < 0)
        return QDomElement();
    int position = 0;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (position++ == index)
            return child;
    }
    return QDomElement();
}

// Depth first, a parent before its children, earlier siblings first.
QDomElement firstDescendantNamed(const QDomElement& root, const QString& name)
{
    QDomNode node = root.firstChild();
    while (!node.isNull()) {
        if (node.isElement() && node.toElement().tagName() == name)
            return node.toElement();
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (node.nextSibling().isNull()) {
            node = node.parentNode();
            if (node.isNull() || node == root)
                return QDomElement();
        }
        node = node.nextSibling();
    }
    return QDomElement();
}

QDomText firstTextChild(const QDomElement& element)
{
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isText())
            return node.toText();
    }
    return QDomText();
}

} // namespace

GenericDS::GenericDS()
    : m_document(emptyDocument())
{
}

GenericDS::GenericDS(const QDomElement& element, const QDomDocument& document)
    : m_element(element)
    , m_document(document)
{
}

GenericDS::~GenericDS() = default;

bool GenericDS::loadXML(const QString& path)
{
    if (path.isNull())
        return false;
    if (path.isEmpty()) {
        qCWarning(lcXml, "cannot open a file without a name");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcXml).noquote() << "cannot open" << path << "-" << file.errorString();
        return false;
    }
    QString error;
    int line = 0;
    int column = 0;
    // The file loads even when it is not well-formed: callers read what could
    // be parsed, so the parse error is only reported.
    if (!m_document.setContent(&file, false, &error, &line, &column))
        qCWarning(lcXml).noquote() << QStringLiteral("%1 is not well-formed XML (line %2, column %3): %4")
                                          .arg(path)
                                          .arg(line)
                                          .arg(column)
                                          .arg(error);
    m_element = m_document.documentElement();
    return true;
}

bool GenericDS::loadXmlString(const QString& xml)
{
    QString error;
    int line = 0;
    int column = 0;
    if (!m_document.setContent(xml, true, &error, &line, &column)) {
        qCWarning(lcXml).noquote()
            << QStringLiteral("not well-formed XML (line %1, column %2): %3").arg(line).arg(column).arg(error);
        return false;
    }
    m_element = m_document.documentElement();
    return true;
}

bool GenericDS::SaveXML(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCWarning(lcXml).noquote() << "cannot write" << path << "-" << file.errorString();
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("GB2312");
    // The DOM switches the stream to the encoding of the document's own
    // declaration (UTF-8 when it has none).
    m_document.save(stream, 0);
    stream.flush();
    if (stream.status() != QTextStream::Ok) {
        file.cancelWriting();
        qCWarning(lcXml).noquote() << "writing" << path << "failed -" << file.errorString();
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcXml).noquote() << "writing" << path << "failed -" << file.errorString();
        return false;
    }
    return true;
}

bool GenericDS::CreateASRoot(const QString& name)
{
    m_document.appendChild(m_document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"GB2312\"")));
    m_element = m_document.createElement(name);
    m_document.appendChild(m_element);
    return true;
}

int GenericDS::GetChildrenCount() const
{
    int count = 0;
    for (QDomElement child = m_element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        ++count;
    return count;
}

GenericDS GenericDS::GetChild(int index) const
{
    const QDomElement child = childElementAt(m_element, index);
    if (child.isNull())
        return GenericDS();
    return GenericDS(child, m_document);
}

GenericDS GenericDS::GetChildByName(const QString& name) const
{
    const QDomElement match = firstDescendantNamed(m_element, name);
    if (match.isNull())
        return GenericDS();
    return GenericDS(match, m_document);
}

bool GenericDS::hasChild(const QString& name)
{
    for (QDomElement child = m_element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == name)
            return true;
    }
    return false;
}

QString GenericDS::GetName() const
{
    return m_element.tagName();
}

GenericDS GenericDS::CreateChild(const QString& name)
{
    if (m_element.isNull())
        return GenericDS(QDomElement(), m_document);
    QDomElement child = m_document.createElement(name);
    m_element.appendChild(child);
    return GenericDS(child, m_document);
}

bool GenericDS::RemoveChild(const QString& name)
{
    const QDomElement match = firstDescendantNamed(m_element, name);
    if (!match.isNull() && match.parentNode() == m_element)
        m_element.removeChild(match);
    return true;
}

bool GenericDS::RemoveChild(int index)
{
    const QDomElement child = childElementAt(m_element, index);
    if (child.isNull())
        return false;
    m_element.removeChild(child);
    return true;
}

bool GenericDS::SetValue(const QString& value)
{
    if (m_element.isNull())
        return false;
    QDomText text = firstTextChild(m_element);
    if (text.isNull())
        m_element.appendChild(m_document.createTextNode(value));
    else
        text.setData(value);
    return true;
}

bool GenericDS::GetValue(QString& value) const
{
    const QDomText text = firstTextChild(m_element);
    if (text.isNull())
        return false;
    value = text.data();
    return true;
}

QString GenericDS::GetValue() const
{
    return firstTextChild(m_element).data();
}

bool GenericDS::SetAttribute(const QString& name, const QString& value)
{
    if (m_element.isNull())
        return false;
    m_element.setAttribute(name, value);
    return true;
}

QString GenericDS::GetAttribute(const QString& name, const QString& defaultValue) const
{
    return m_element.attribute(name, defaultValue);
}

} // namespace kivui
