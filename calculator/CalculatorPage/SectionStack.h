#ifndef SECTIONSTACK_H
#define SECTIONSTACK_H

#include <QStackedWidget>

// The calculator page's stack of sections (recording time, disk capacity,
// bandwidth), whose pages the form builds in place.
//
// The form declares the stack as a plain container, so the pages are born
// inside it rather than as windows of their own that the stack then adopts:
// moving a built page to its parent sends every widget of it through a change
// of style, which with the program's style sheets means matching each one
// again. adoptPages() then makes the pages the stack's own, in form order.
//
// No Q_OBJECT: style sheets and object lookups see the QStackedWidget it is.
class SectionStack : public QStackedWidget
{
public:
    explicit SectionStack(QWidget* parent = nullptr);

    // Adds the child widgets that are not pages yet, in the order they were
    // created; the first becomes the current page. Returns how many were added.
    int adoptPages();
};

#endif // SECTIONSTACK_H
