/*
 * Gives the module's screens their session-bound services, tolerant reading of bank maps, page
 * navigation and a one-button dialog. The service getters yield a result only while a session
 * exists, so callers test the pointer before each use. Navigation goes through TeacherNav, with
 * parameters passed as a map of extras.
 */
#include "modules/teste/screens/teste_common.h"

#include "core/session/app_context.h"
#include "core/session/session_service.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/teacher/teacher_nav.h"
#include "ui/widgets/labels.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Teste {

std::shared_ptr<const ChestionareApiService> chestionare(AppContext &ctx)
{
    auto api = SessionService<ChestionareApiService>::of(ctx);
    // A service that exists but has no session also becomes null, so one null check covers both
    // cases.
    return api && api->session() ? api : nullptr;
}

std::shared_ptr<const SatisfactieApiService> satisfactie(AppContext &ctx)
{
    auto api = SessionService<SatisfactieApiService>::of(ctx);
    return api && api->session() ? api : nullptr;
}

qint64 idOf(const json::object &m)
{
    const json::value *v = jr::member(m, "id");
    if (!v)
        return 0;
    // A double for which wholeOf yields no value becomes 0.
    if (v->is_double())
        return jr::wholeOf(v->get_double()).value_or(0);
    if (v->is_string()) {
        bool ok = false;
        // Blanks around the number are accepted: " 42 " gives 42, while "", "12a" or a number
        // beyond 64 bits gives 0.
        const qint64 n = jr::fromJson(v->get_string()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return jr::toInt(v);
}

QString denumireOf(const json::object &m) { return jr::text(m, "denumire"); }

void openDiscipline() { TeacherNav::openModule(keyDiscipline); }

void openEditor(qint64 chestionarId, std::function<void()> onClosed)
{
    QVariantMap extra;
    extra.insert(QStringLiteral("chestionarId"), QVariant::fromValue(chestionarId));
    // The lambda holds its own copy of onClosed, which therefore outlives this call; an empty
    // function is allowed, and the closing screen's result is ignored.
    extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[onClosed](const QVariant &) {
                     if (onClosed)
                         onClosed();
                 }}));
    TeacherNav::openModule(keyEditor, extra);
}

QDialog *notice(QWidget *parent, const QString &objectName, const QString &title, const QString &text, const QString &button)
{
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(parent, objectName, title, l, 420, 14);
    // The dialog deletes itself once closed, so the returned pointer must not be used after that.
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Wrapped lines get the height they need.
    l->setSizeConstraint(QLayout::SetMinimumSize);
    auto *t = new Label(text);
    t->setMinimumWidth(400);
    t->setObjectName(QStringLiteral("noticeText"));
    t->setTextFormat(Qt::PlainText);
    t->setWordWrap(true);
    t->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(t);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *ok = new QPushButton(button);
    ok->setObjectName(QStringLiteral("dialogOk"));
    ok->setDefault(true);
    row->addWidget(ok);
    l->addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    // open() returns at once, so the caller can still connect to the dialog's signals.
    d->open();
    return d;
}

} // namespace Teste
