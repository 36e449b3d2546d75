// The self-sizing text cell.
#include "ui/widgets/growing_text_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

GrowingTextEdit::GrowingTextEdit(QWidget *parent, int minLines)
    : QPlainTextEdit(parent)
    , m_minLines(std::max(1, minLines))
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    // A cell of one line is about as high as a line field.
    document()->setDocumentMargin(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(document(), &QTextDocument::contentsChanged, this, &GrowingTextEdit::fit);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, &GrowingTextEdit::fit);
    fit();
}

int GrowingTextEdit::neededHeight() const
{
    // The plain-text layout measures its height in lines, wrapped lines included.
    int lines = int(std::ceil(document()->documentLayout()->documentSize().height()));
    lines = std::max({lines, document()->blockCount(), m_minLines});
    const int line = fontMetrics().lineSpacing();
    // Frame, padding and margins: whatever the widget keeps around its viewport.
    const int chrome = std::max(0, height() - viewport()->height());
    return lines * line + int(std::ceil(2 * document()->documentMargin())) + chrome;
}

QSize GrowingTextEdit::sizeHint() const { return QSize(QPlainTextEdit::sizeHint().width(), neededHeight()); }

QSize GrowingTextEdit::minimumSizeHint() const { return QSize(20, neededHeight()); }

void GrowingTextEdit::resizeEvent(QResizeEvent *e)
{
    QPlainTextEdit::resizeEvent(e);
    // A new width wraps the text differently.
    fit();
}

void GrowingTextEdit::fit()
{
    const int h = neededHeight();
    if (height() != h || minimumHeight() != h) {
        setFixedHeight(h);
        updateGeometry();
    }
}
