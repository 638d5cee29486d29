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

// The base of the wizards that send a file's lines to the server for parsing: the checks of leaving
// the file page forward (a name, a file that exists, the question before verifying the file
// accepted last again) and the parse with the panel "Verificando Archivo ..." shown. The wizard
// builds the page with archivo(), buscaArchivo() and panelVerificando() on it.
class WizNomArchivoImporta : public WizNomBase
{
    Q_OBJECT
public:
    struct Textos
    {
        const char *sinArchivo;
        const char *noExiste;     // "%1": the file
        const char *yaVerificado; // "%1": the file
    };

    WizNomArchivoImporta(const ContextoWizardNomina &contexto, Textos textos, QWidget *parent);

    QWidget *paginaArchivo() const { return m_paginaArchivo; }
    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *buscaArchivo() const { return m_buscaArchivo; }
    QWidget *panelVerificando() const { return m_panel; }
    // The file whose verification the user accepted last; empty when none.
    const QString &archivoVerificado() const { return m_archivoVerif; }

protected:
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    // The parse and what the user accepts of it; true when accepted.
    virtual bool verifica() = 0;
    // The file's lines parsed through the process module's pre-load lista, with the parameters
    // loaded again; false when it failed (shown on the file edit; nothing sent when the file could
    // not be read).
    bool cargaArchivo(const char *lista);
    void olvidaVerificado() { m_archivoVerif.clear(); }

    QWidget *m_paginaArchivo = nullptr;
    QLineEdit *m_archivo = nullptr;
    QPushButton *m_buscaArchivo = nullptr;
    // Made by the base, placed on the page by the wizard.
    QWidget *m_panel = nullptr;

private:
    Textos m_textos;
    QString m_archivoVerif;
};

// "Importar Movimientos de Nómina" (process 24) and "Importar Acumulados" (202): a text file of
// amounts per employee and concept, parsed by the server when the file page is left; the lines
// in error are shown and the user decides whether to go on without them. The movements go to the
// active period's amount exceptions, the accumulated amounts to a month of a year by legal entity.
class WizNomImportarMov final : public WizNomArchivoImporta
{
    Q_OBJECT
public:
    WizNomImportarMov(bool acumulados, const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

    bool acumulados() const { return m_acumulados; }
    QComboBox *operacion() const { return m_operacion; }
    QComboBox *formato() const { return m_formato; }
    QCheckBox *noIncapacitados() const { return m_noIncapacitados; }
    QSpinBox *yearAcum() const { return m_yearAcum; }
    QComboBox *mesAcum() const { return m_mesAcum; }

    static constexpr int kGlobalArchivo = 2008;
    static constexpr int kDerechoExcederLimites = 612;

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    // Sends the file's lines to the server and shows the lines in error; true when accepted.
    bool verifica() override;

    bool m_acumulados;
    QComboBox *m_operacion;
    QComboBox *m_formato;
    QCheckBox *m_noIncapacitados = nullptr;
    QSpinBox *m_yearAcum = nullptr;
    QComboBox *m_mesAcum = nullptr;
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
class WizNomPagoRecibos final : public WizNomArchivoImporta
{
    Q_OBJECT
public:
    explicit WizNomPagoRecibos(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);

    QComboBox *formato() const { return m_formato; }
    QRadioButton *pagados() const { return m_pagados; }
    QRadioButton *noPagados() const { return m_noPagados; }
    VelaFecha *fechaPago() const { return m_fecha; }

    static constexpr int kGlobalArchivo = 2038;

protected:
    void cargaParametros() override;

private:
    // The parse, its errors, then the employees found; true when the list was accepted.
    bool verifica() override;
    void marcaCambio();

    QComboBox *m_formato;
    QRadioButton *m_pagados;
    QRadioButton *m_noPagados;
    VelaFecha *m_fecha;
};

// Creates the file wizard of that process number (24, 25, 58 or 202) and shows it modally; true
// when it started its process. carpeta: where the export proposes its file. The receipts-paid
// import opens only over a period calculated in full.
bool muestraWizardMovimientos(int proceso, const ContextoWizardNomina &contexto, const QString &carpeta);
const std::vector<int> &procesosWizardsMovimientos();

} // namespace cardo
