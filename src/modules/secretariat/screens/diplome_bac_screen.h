#pragma once
// The secretariat's register of baccalaureate diplomas for the selected
// school year: the ministry's results imported from their workbook, the
// year's common data, each diploma's printed fields (all or only the gaps),
// deletion, and the way to the overprint print screen. The list is a view
// whose cards are built as they scroll into view (the shared register frame).
#include "ui/overprint/register_list_screen.h"

class QPushButton;

class DiplomeBacScreen : public RegisterListScreen {
    Q_OBJECT
public:
    static inline const QString route = QStringLiteral("/diplome-bac");
    static inline const QString printKey = QStringLiteral("print");

    explicit DiplomeBacScreen(AppContext &ctx, QWidget *parent = nullptr);

    bool importing() const { return m_importing; }
    bool upperCase() const { return m_upper; }
    QList<int> _filtrate() const override;

    // The card's second line (CNP, average, result, series and number).
    static QString subtitlu(const json::object &row);

    // The actions of the row at this index of rows().
    void deschidePrint(int row);
    QCoro::Task<void> _editCampuriDiploma(int row, bool doarGoluri);
    QCoro::Task<void> _sterge(int row);
    // The record forms: "Manual" (what the workbook lacks) and "Din Excel"
    // (everything it brought). The dialog opens without blocking and is
    // returned; "Salvează" sends the form and reloads the register.
    QDialog *_editManual(int row);
    QDialog *_editComplet(int row);
    QCoro::Task<void> _import();
    QCoro::Task<bool> _editTemplate();

protected:
    QCoro::Task<json::object> listRequest(ApiService &api, qint64 an, const std::optional<QString> &session) override;
    void refreshTop() override;
    QWidget *card(int row) override;

private:
    QDialog *_editForm(int row, bool complet);
    // Sends a record form: the refusal's text, none once saved.
    QCoro::Task<std::optional<QString>> _saveForm(json::object map);

    bool m_importing = false;
    bool m_doarPromovati = false;
    bool m_upper = false;

    QPushButton *m_import = nullptr;
    QPushButton *m_promovati = nullptr;
    QPushButton *m_majuscule = nullptr;
};
