#pragma once
// The account card of a home's about dialog, the same for a teacher and a
// student: the dialog's head (its title, the space's name, the county and
// the version), the "Cont" entries (the recovery e-mail, the password) and
// the requests behind them: a refusal shows in the entry's dialog, a success
// on the home's message bar.
// Each home keeps its own service; the card only needs the three calls every
// account service has (getProfile, updateEmail, changePassword).
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "ui/widgets/account_dialogs.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/message_bar.h"

#include <QPointer>
#include <QString>
#include <QCoroTask>
#include <functional>
#include <memory>

class QDialog;
class QFrame;
class QVBoxLayout;
class QWidget;
struct UserSession;

namespace AccountCard {

// "nume_prenume", else surname and first name.
QString displayName(const UserSession &s);

// A home's about dialog, not open yet, with its head and account entries;
// the home adds its own rows and its close button to `layout`, then opens it.
struct About {
    QDialog *dialog;
    QVBoxLayout *layout;
};
// A click on an entry closes the dialog, then runs `onEmail` or `onPassword`.
About aboutDialog(QWidget *parent, int minWidth, const QString &space, const QString &judet,
                  std::function<void()> onEmail, std::function<void()> onPassword);
// The thin line between the parts of the dialog.
QFrame *divider();

// The requests behind the entries for `owner`, with `api` giving the
// session's service when asked (none: nothing is asked). Keep it in the
// owner: its requests end quietly once the owner is gone.
template<typename Service>
class Requests {
public:
    using Api = std::function<std::shared_ptr<const Service>()>;
    Requests(QWidget *owner, MessageBar *bar, Api api)
        : m_owner(owner)
        , m_bar(bar)
        , m_api(std::move(api))
    {}

    // The recovery e-mail dialog, filled from the profile. A failed read is
    // not reported: the dialog opens empty.
    QCoro::Task<void> editEmail()
    {
        auto request = LatestRequest::guard(m_owner, nullptr, m_api(), [](const Service &s) { return s.getProfile(); });
        const auto r = co_await std::move(request);
        if (!r)
            co_return;
        const QString email = r->ok() ? jr::text(*r->value, "email") : QString();
        AccountDialogs::email(m_owner, email, [this](QDialog *d, const QString &address) { saveEmail(d, address); });
    }

    QDialog *changePassword()
    {
        return AccountDialogs::password(
            m_owner, [this](const QString &problem) { m_bar->showError(problem); },
            [this](QDialog *d, const QString &current, const QString &next) { sendPassword(d, current, next); });
    }

private:
    QCoro::Task<void> saveEmail(QPointer<QDialog> dialog, QString email)
    {
        auto request = LatestRequest::guard(m_owner, nullptr, m_api(),
                                            [email](const Service &s) { return s.updateEmail(email); });
        const auto r = co_await std::move(request);
        if (r)
            report(*r, dialog);
    }

    QCoro::Task<void> sendPassword(QPointer<QDialog> dialog, QString current, QString next)
    {
        auto request = LatestRequest::guard(m_owner, nullptr, m_api(),
                                            [current, next](const Service &s) { return s.changePassword(current, next); });
        const auto r = co_await std::move(request);
        if (r)
            report(*r, dialog);
    }

    // The server's message, red for a failure (in the dialog, which stays
    // open); the dialog closes on a success. Nothing on the home's bar
    // without a session.
    void report(const LatestRequest::Outcome<QString> &r, QDialog *dialog)
    {
        if (DialogSave::answer(dialog, r.noSession ? nullptr : m_bar, r))
            m_bar->showSuccess(*r.value);
    }

    QWidget *m_owner;
    MessageBar *m_bar;
    Api m_api;
};

} // namespace AccountCard
