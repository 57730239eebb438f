#ifndef KIV_CONFIGURE_H
#define KIV_CONFIGURE_H

#include <QString>

namespace kiv {

// One setting of "Setup.xml": the element's tag name and its value text.
class Configure
{
public:
    Configure() = default;
    Configure(const QString& key, const QString& value);
    virtual ~Configure();

    QString key() const { return m_key; }
    QString value() const { return m_value; }

    void setKey(const QString& key);
    void setValue(const QString& value);
    void set(const QString& key, const QString& value);

private:
    QString m_key;
    QString m_value;
};

} // namespace kiv

#endif // KIV_CONFIGURE_H
