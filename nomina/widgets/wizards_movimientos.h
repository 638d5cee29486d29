#pragma once

#include "process/widgets/wiz_nom_base.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace cardo {

class VelaFecha;

// "Importar Movimientos de Nómina" (process 24) and "Importar Acumulados" (202): a text file of
// amounts per employee and concept, parsed by the server when the file page is left; the lines
// in error are shown and the user decides whether to go on without them. The movements go to the
// active period's amount exceptions, the accumulated amounts to a month of a year by legal entity.
class WizNomImportarMov final : public WizNomBase
{
    Q_OBJECT
public:
    WizNomImportarMov(bool acumulados, const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

    bool acumulados() const { return m_acumulados; }
    QWidget *paginaArchivo() const { return m_paginaArchivo; }
    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *buscaArchivo() const { return m_buscaArchivo; }
    QComboBox *operacion() const { return m_operacion; }
    QComboBox *formato() const { return m_formato; }
    QCheckBox *noIncapacitados() const { return m_noIncapacitados; }
    QSpinBox *yearAcum() const { return m_yearAcum; }
    QComboBox *mesAcum() const { return m_mesAcum; }
    QWidget *panelVerificando() const { return m_panel; }
    // The file whose verification the user accepted last; empty when none.
    const QString &archivoVerificado() const { return m_archivoVerif; }

    static constexpr int kGlobalArchivo = 2008;
    static constexpr int kDerechoExcederLimites = 612;

protected:
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    // Sends the file's lines to the server and shows the lines in error; true when accepted.
    bool verifica();

    bool m_acumulados;
    QWidget *m_paginaArchivo;
    QLineEdit *m_archivo;
    QPushButton *m_buscaArchivo;
    QComboBox *m_operacion;
    QComboBox *m_formato;
    QCheckBox *m_noIncapacitados = nullptr;
    QSpinBox *m_yearAcum = nullptr;
    QComboBox *m_mesAcum = nullptr;
    QWidget *m_panel;
    QString m_archivoVerif;
};

// "Exportar Movimientos de Nómina" (process 25): the server selects the period's amounts and the
// process module writes them to the file named here when the process ends.
class WizNomExportarMov final : public WizNomBase
{
    Q_OBJECT
public:
    WizNomExportarMov(const ContextoWizardNomina &contexto, const QString &carpeta,
                      QWidget *parent = nullptr);

    QWidget *paginaArchivo() const { return m_paginaArchivo; }
    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *buscaArchivo() const { return m_buscaArchivo; }
    QCheckBox *diasHoras() const { return m_diasHoras; }
    QComboBox *montos() const { return m_montos; }
    QComboBox *formato() const { return m_formato; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    QWidget *m_paginaArchivo;
    QLineEdit *m_archivo;
    QPushButton *m_buscaArchivo;
    QCheckBox *m_diasHoras;
    QComboBox *m_montos;
    QComboBox *m_formato;
};

// "Importar Pago de Recibos" (process 58): a file of receipts parsed by the server; the lines in
// error are reviewed, then the employees found, and the run records those receipts of the active
// period as paid on a date or as not paid.
class WizNomPagoRecibos final : public WizNomBase
{
    Q_OBJECT
public:
    explicit WizNomPagoRecibos(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

    QWidget *paginaArchivo() const { return m_paginaArchivo; }
    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *buscaArchivo() const { return m_buscaArchivo; }
    QComboBox *formato() const { return m_formato; }
    QRadioButton *pagados() const { return m_pagados; }
    QRadioButton *noPagados() const { return m_noPagados; }
    VelaFecha *fechaPago() const { return m_fecha; }
    QWidget *panelVerificando() const { return m_panel; }
    const QString &archivoVerificado() const { return m_archivoVerif; }

    static constexpr int kGlobalArchivo = 2038;

protected:
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    // The parse, its errors, then the employees found; true when the list was accepted.
    bool verifica();
    void marcaCambio();

    QWidget *m_paginaArchivo;
    QLineEdit *m_archivo;
    QPushButton *m_buscaArchivo;
    QComboBox *m_formato;
    QRadioButton *m_pagados;
    QRadioButton *m_noPagados;
    VelaFecha *m_fecha;
    QWidget *m_panel;
    QString m_archivoVerif;
};

// Creates the file wizard of that process number (24, 25, 58 or 202) and shows it modally; true
// when it started its process. carpeta: where the export proposes its file. The receipts-paid
// import opens only over a period calculated in full.
bool muestraWizardMovimientos(int proceso, const ContextoWizardNomina &contexto, const QString &carpeta);
const std::vector<int> &procesosWizardsMovimientos();

} // namespace cardo
