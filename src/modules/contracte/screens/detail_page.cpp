/*
 * Creates the message bar and tab widget with no parent or layout; a subclass has to place them.
 */
#include "modules/contracte/screens/detail_page.h"

#include "ui/widgets/message_bar.h"

#include <QTabWidget>

namespace Contracte {

DetailPage::DetailPage(AppContext &ctx, ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_bar(new MessageBar)
    , m_tabs(new QTabWidget)
{}

} // namespace Contracte
