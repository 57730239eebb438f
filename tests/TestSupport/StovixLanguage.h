#ifndef TESTSUPPORT_STOVIXLANGUAGE_H
#define TESTSUPPORT_STOVIXLANGUAGE_H

#include <QFont>
#include <QString>

class QTranslator;

// The program's language and font as its start-up sets them, for tests that
// look at texts in each language; from the library StovixTestSupport.
namespace TestSupport {

// Loads the program's messages `file` of `folder` into `translator` and
// installs it; an empty `file` leaves the code's own texts. False if the file
// cannot be loaded or installed.
bool installMessages(QTranslator& translator, const QString& file, const QString& folder);

// The program's font, its substitutes registered, as the application font for
// as long as the object lives.
class ProgramFont
{
public:
    ProgramFont();
    ~ProgramFont();
    ProgramFont(const ProgramFont&) = delete;
    ProgramFont& operator=(const ProgramFont&) = delete;

private:
    const QFont m_saved;
};

} // namespace TestSupport

#endif // TESTSUPPORT_STOVIXLANGUAGE_H
