#pragma once

#include <QGroupBox>
#include <QStringList>

#include <functional>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace cardo {

class DataSource;

// What the selector needs from the session: the company's levels, one "code=description" line
// each; the level chooser (from the row's levels, the catalogue lines and the session's
// confidentiality, the levels chosen; the row's levels when cancelled); and the session's
// confidentiality, a comma list of the open company's levels (unset: the data sets' globals).
struct FuenteConfidencialidad final
{
    std::function<QStringList()> valores = {};
    std::function<QString(const QString &actuales, const QStringList &valores, bool catalogo,
                          const QString &confidencialidad)>
        selecciona = {};
    std::function<QString()> confidencialidad = {};
    // The field of the row that holds its levels.
    QString campo = QStringLiteral("TB_NIVEL0");
    // A record of a catalogue or lookup table, whose choice the session's confidentiality
    // limits; false for a company's own levels (every level offered).
    bool catalogo = true;
    // The first choice: no levels apply.
    QString todas = QStringLiteral("Todas");
};

// The confidentiality levels of a row of a table (the source's field, TB_NIVEL0 unless it says
// another: level codes joined with commas; empty for all levels): "Todas" or "Aplica algunas" with the list
// of the levels that apply, and the button that opens the level chooser. Showing the row's levels never
// writes the row; choosing "Todas" or other levels puts the row in edit mode and writes the field.
class SelectorConfidencialidad final : public QGroupBox
{
    Q_OBJECT
public:
    SelectorConfidencialidad(const QString &titulo, FuenteConfidencialidad fuente, QWidget *parent = nullptr);
    void setDataSource(DataSource *source);
    // The field of the levels, when the dialog's configuration did not name it.
    void setCampo(const QString &campo) { m_fuente.campo = campo; }

    // The catalogue lines "code=description", loaded again from the company's levels.
    void cargaValoresConfidencialidad();
    const QStringList &valoresConfidencialidad() const { return m_valores; }
    void refrescaConfidencialidad();
    void muestraListaConfidencialidad(const QString &texto);

    QRadioButton *todas() const { return m_todas; }
    QRadioButton *algunas() const { return m_algunas; }
    QListWidget *lista() const { return m_lista; }
    QPushButton *seleccionar() const { return m_seleccionar; }
    // The lines of the list, in order.
    QStringList lineas() const;

    void seleccionarClick();
    void todasClick();
    void algunasClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void cambioDatos(const class Field *field);
    void habilitaLista();
    bool editaRenglon();

    FuenteConfidencialidad m_fuente;
    DataSource *m_source = nullptr;
    QStringList m_valores;
    QRadioButton *m_todas;
    QRadioButton *m_algunas;
    QListWidget *m_lista;
    QPushButton *m_seleccionar;
    bool m_mostrando = false;
};

} // namespace cardo
