// The panel is a frameless dialog placed over the lower part of the parent's
// window, as wide as the window up to a readable column.
#include "ui/widgets/bottom_sheet.h"

#include "ui/theme.h"
#include "ui/layouts.h"

#include <QScrollArea>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

BottomSheet::BottomSheet(QWidget *parent, const QString &objectName)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_body(nullptr)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(AppTheme::css(QStringLiteral("BottomSheet { background: white; border: 1px solid {border}; "
                                               "border-top-left-radius: 16px; border-top-right-radius: 16px; }")));
    auto *outer = Layouts::vbox(this, {0, 8, 0, 0});
    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("bottomSheetScroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    // place() finds this widget again by its object name, so the two strings must stay equal.
    inner->setObjectName(QStringLiteral("bottomSheetBody"));
    m_body = Layouts::vbox(inner, {24, 12, 24, 20}, 10);
    scroll->setWidget(inner);
    outer->addWidget(scroll);
}

void BottomSheet::popUp()
{
    setWindowModality(Qt::WindowModal);
    show();
    raise();
    activateWindow();
}

// Placing waits for the show because callers fill body() after construction, and the height
// depends on that content.
void BottomSheet::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    place();
}

void BottomSheet::place()
{
    QWidget *win = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = win ? win->geometry() : (screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600));
    const int w = qMin(area.width(), 760);
    auto *inner = findChild<QWidget *>(QStringLiteral("bottomSheetBody"));
    // heightForWidth gives -1 when nothing in the layout depends on the width; the size hint is
    // used then.
    const int wanted = (inner ? inner->layout()->heightForWidth(w) : -1);
    const int contentH = wanted > 0 ? wanted : (inner ? inner->sizeHint().height() : 300);
    // In a window 800 high, content of 300 gives min(316, 680) = 316, while content of 900 gives
    // 680 and scrolls. A share above 0 skips the content's height altogether.
    const int h = m_share > 0 ? int(area.height() * m_share) : qMin(contentH + 16, int(area.height() * 0.85));
    setFixedSize(w, qMax(h, 120));
    // Reads height() after setFixedSize, so the bottom edges meet even when the minimum of 120
    // applied. A window 1000 wide leaves (1000 - 760) / 2 = 120 on each side.
    move(area.x() + (area.width() - w) / 2, area.y() + area.height() - height());
}
