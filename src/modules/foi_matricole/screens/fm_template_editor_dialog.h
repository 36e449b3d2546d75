#pragma once
// The dialog that creates, edits or saves as a copy one subject template:
// a name, a level (primary, lower or upper secondary) and the ordered
// subject rows, moved by their drag handle. Checks the name first, then
// that a subject is left; saves the trimmed, renumbered subjects and
// answers true; a refused save keeps the dialog open with its entries.
#include "modules/foi_matricole/template_discipline.h"
#include "ui/unsaved_changes.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>

#include <optional>

class AppContext;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class TemplateEditorDialog : public QDialog, public UnsavedChanges {
    Q_OBJECT
public:
    static inline const QString mimeRand = QStringLiteral("application/x-velatro-template-row");

    explicit TemplateEditorDialog(AppContext &ctx, std::optional<TemplateDiscipline> sablon = std::nullopt, QWidget *parent = nullptr);

    // Shows the dialog modally; true after a successful save.
    static bool deschide(AppContext &ctx, QWidget *parent, std::optional<TemplateDiscipline> sablon = std::nullopt);

    bool editare() const { return m_id > 0; }
    NivelFM nivel() const { return m_nivel; }
    void setNivel(NivelFM n);
    QString eroare() const { return m_eroare; }
    bool salvare() const { return m_salvare; }
    // The rows' texts in the order shown.
    QStringList randuri() const;
    // Name, level or rows differ from the template as opened.
    bool hasUnsavedChanges() const override;
    // Closing without a save asks first when something was changed.
    void reject() override;

    void _adaugaDisciplina();
    // `nou` counts positions before the row is taken out.
    void _muta(int vechi, int nou);
    void _stergeDisciplina(int index);
    QCoro::Task<void> _salveaza();
    // The record the save sends, or the check's message.
    std::optional<TemplateDiscipline> _deSalvat(QString *mesaj) const;

    // The index a drop at `y` (in the rows' column) lands on.
    int indexLaPozitie(int y) const;
    QWidget *zonaRanduri() const { return m_zona; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QWidget *rand(const QString &text);
    void renumeroteaza();
    void arataEroare(const QString &text);
    void seteazaSalvare(bool on);
    void chipuri();

    QStringList stare() const;

    AppContext &m_ctx;
    qint64 m_id = 0;
    NivelFM m_nivel = NivelFM::lic;
    QStringList m_deschis;
    QString m_eroare;
    bool m_salvare = false;
    QLineEdit *m_denumire;
    QWidget *m_chipuri;
    QLabel *m_numar;
    QWidget *m_zona;
    QVBoxLayout *m_zonaLayout;
    QList<QWidget *> m_randuri;
    QLabel *m_eroareBox;
    QPushButton *m_renunta;
    QPushButton *m_salveaza;
};
