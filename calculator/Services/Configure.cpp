/*
 * Holds one key and value pair; set replaces both in one call, while setKey and setValue each
 * change one.
 */
#include "Services/Configure.h"

namespace kiv {

Configure::Configure(const QString& key, const QString& value)
    : m_key(key)
    , m_value(value)
{
}

Configure::~Configure() = default;

void Configure::setKey(const QString& key)
{
    m_key = key;
}

void Configure::setValue(const QString& value)
{
    m_value = value;
}

void Configure::set(const QString& key, const QString& value)
{
    m_key = key;
    m_value = value;
}

} // namespace kiv
