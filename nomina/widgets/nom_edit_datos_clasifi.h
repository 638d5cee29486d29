#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_edicion.h"

class QCheckBox;
class QPlainTextEdit;
class QTabWidget;

namespace cardo {

class CheckTabla;
class DmNomina;
class VelaDBFecha;
class VelaDBTextBox;

// "Capturar nota": the text that explains a change of the classification; it may not be empty.
class EditCapturaNotaClasi final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EditCapturaNotaClasi(QWidget *parent = nullptr);
    QPlainTextEdit *nota() const { return m_nota; }
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_nota;
};

// "Clasificación": the payroll record of the active employee in the active period. A change of
// "Debe timbrarse:" against what the record held (or, for a new record, against the period) is
// saved only with a note, which goes on top of the record's notes.
class NomEditDatosClasifi final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit NomEditDatosClasifi(DmNomina &dm, QWidget *parent = nullptr);
    CheckTabla *debeTimbrar() const { return m_timbrar; }
    QCheckBox *pagado() const { return m_pagado; }
    QCheckBox *depositoBanca() const { return m_banca; }
    QTabWidget *pestanias() const { return m_pestanias; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;

private:
    bool capturaNota();
    void muestraPago();
    void pagadoClick();
    // The active employee's e-banking account; empty without one.
    QString cuentaBancaEmpleado() const;
    void bancaClick();

    DmNomina &m_dm;
    QTabWidget *m_pestanias;
    CheckTabla *m_timbrar;
    QCheckBox *m_pagado;
    QCheckBox *m_banca;
    VelaDBFecha *m_fechaPago;
    VelaDBTextBox *m_notas;
    QString m_timbreContado;
};

} // namespace cardo
