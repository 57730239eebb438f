#ifndef KIVUI_LABEL_H
#define KIVUI_LABEL_H

#include "Core/LumoraGlobal.h"

#include <QLabel>

namespace kivui {

// The toolkit's text label. It keeps its text in two pieces, the text proper
// and a trailing punctuation (such as a colon), and shows them joined; and it
// reports presses, double clicks, entering and leaving, so a plain label can
// serve as a clickable element.
class LUMORA_EXPORT Label : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString strText READ GetText WRITE SetText)
    Q_PROPERTY(QString strPunctuation READ GetPunctuation WRITE SetPunctuation)

public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);
    ~Label() override;

    QString GetText() const;
    QString GetPunctuation() const;
    // Both setters show the text followed directly by the punctuation. Text
    // put in with QLabel::setText() bypasses the pieces until the next call.
    void SetText(const QString& text);
    void SetPunctuation(const QString& punctuation);

signals:
    // On the press of any button, not on the release.
    void SignalMouseClicked();
    void SignalDoubleClicked();
    void SignalMouseEnter();
    void SignalMouseLeave();

protected:
    bool event(QEvent* event) override;

private:
    void showPieces();

    QString m_text;
    QString m_punctuation;
};

} // namespace kivui

#endif // KIVUI_LABEL_H
