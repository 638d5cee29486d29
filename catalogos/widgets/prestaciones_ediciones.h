#pragma once

#include "server_api/catalogos/catalogos_numeros.h"
#include "ui/forms/base_edicion.h"
#include "ui/forms/base_edicion_renglon.h"
#include "ui/tablas/selector_confidencialidad.h"

class QDialog;
class QPushButton;

namespace cardo {

class DmCatalogos;
class SelectorConfidencialidad;

// The edit dialog of a benefit table: its code (one character), description, active flag, the
// general values with "Aplicar Generales" that copies them into every year row, its English
// name, text and number, the grid of its year rows on the page "Tabla" and its confidentiality
// levels. The row buttons and a double click open the year row's dialog; OK writes the table
// with its rows.
class EditCatPrestaciones final : public BaseEdicionRenglon
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 141;
    static constexpr int kAyuda = 60616;
    EditCatPrestaciones(DmCatalogos &dm, FuenteConfidencialidad fuente, QWidget *parent = nullptr);
    QWidget *control(const QString &campo) const;
    QPushButton *aplicarGenerales() const { return m_aplicar; }

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void doLookup() override;

private:
    void abreRenglon();

    DmCatalogos &m_dm;
    std::vector<QWidget *> m_controles;
    QPushButton *m_aplicar;
    SelectorConfidencialidad *m_confidencialidad;
};

// The edit dialog of one year row of a benefit table: the table's code shown, the year, the
// vacation days and premium, bonus and additional days, Sunday premium, the seventh-day flags
// and the factor. Its OK only posts the row and its cancel only cancels it: the rows reach the
// server with their table.
class EditCatPresta final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 141;
    static constexpr int kAyuda = 66162;
    explicit EditCatPresta(DmCatalogos &dm, QWidget *parent = nullptr);
    QWidget *control(const QString &campo) const;

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void cancelarCambios() override;

private:
    DmCatalogos &m_dm;
    std::vector<QWidget *> m_controles;
};

// The dialog of "cdsSSocial" or "cdsPrestaci"; nullptr for another data set.
QDialog *creaEdicionPrestaciones(DmCatalogos &dm, const QString &dataSet);
// Gives the benefit tables' dialog the company's confidentiality levels, and the module the
// recalculation question.
void instalaEdicionPrestaciones(DmCatalogos &dm, FuenteConfidencialidad fuente);

} // namespace cardo
