#pragma once

#include "nomina/widgets/wizards_anuales.h"
#include "server_api/danualnomina/declaracion_formulas.h"
#include "ui/core/vela_dlg_modal.h"

#include <array>

class QPlainTextEdit;
class QTabWidget;

namespace cardo {

class DmProcesos;
class VelaKeyCombo;
class VelaNumero;

// "Configuración de Fórmulas": the 102 formulas of the annual declaration, captioned by the titles
// of their fields in the data dictionary (entity 210), exported to and imported from a text file
// in the ANSI code page. OK saves all of them; a save the server refuses in part says so and keeps
// the dialog open with the edits.
class NomDeclaracionAnualFormulas final : public VelaDlgModal
{
    Q_OBJECT
public:
    NomDeclaracionAnualFormulas(DmProcesos &procesos, std::function<void(int, ClientDataSet &)> camposEntidad,
                                int year, QString carpeta, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    // The editor of formula number (10001 to 10102) and its label.
    QPlainTextEdit *editor(int numero) const
    {
        return m_editores.at(std::size_t(numero - declaracion::kPrimera));
    }
    QLabel *etiqueta(int numero) const { return m_etiquetas.at(std::size_t(numero - declaracion::kPrimera)); }
    QPushButton *exportar() const { return m_exportar; }
    QPushButton *importar() const { return m_importar; }
    // Reads the formulas of the server into the editors.
    void leeFormulas();
    // Writes the file; true with the success message shown.
    bool exporta(const QString &archivo);
    // Reads the file into the editors; true with the success message shown. A file that cannot be
    // read leaves every editor as it was.
    bool importa(const QString &archivo);
    // "<caption> (#nn):"; the second of a pair has no caption.
    static QString textoEtiqueta(const QString &caption, int resultado);

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString archivoInicial() const;

    DmProcesos &m_procesos;
    QString m_carpeta;
    QTabWidget *m_tabs;
    QPushButton *m_exportar;
    QPushButton *m_importar;
    std::array<QPlainTextEdit *, declaracion::kFormulas> m_editores = {};
    std::array<QLabel *, declaracion::kFormulas> m_etiquetas = {};
    bool m_leidas = false;
};

// "Declaración Anual" (process 85): the year's declaration calculated for the filtered employees;
// a closed year is refused.
class WizNomDeclaracionAnual final : public WizNomBasico
{
    Q_OBJECT
public:
    WizNomDeclaracionAnual(const ContextoWizardsAnuales &contexto, QWidget *parent = nullptr);
    ~WizNomDeclaracionAnual() override;

    QSpinBox *year() const { return m_year; }
    VelaKeyCombo *repetidos() const { return m_repetidos; }
    VelaNumero *subsidio() const { return m_subsidio; }
    QCheckBox *redondear() const { return m_redondear; }
    QLabel *status() const { return m_status; }
    QPushButton *configurar() const { return m_configurar; }
    int statusDelAnio() const;

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    void muestraStatus();

    ContextoWizardsAnuales m_contexto;
    QSpinBox *m_year;
    VelaKeyCombo *m_repetidos;
    VelaNumero *m_subsidio;
    QCheckBox *m_redondear;
    QLabel *m_status;
    QPushButton *m_configurar;
};

// "Cierre Declaración Anual" (process 163): closes an open declaration or reopens a closed one.
class WizNomDeclaracionAnualCierre final : public WizNomBasico
{
    Q_OBJECT
public:
    WizNomDeclaracionAnualCierre(const ContextoWizardsAnuales &contexto, QWidget *parent = nullptr);
    ~WizNomDeclaracionAnualCierre() override;

    QSpinBox *year() const { return m_year; }
    QLabel *linea(int i) const { return m_lineas.at(std::size_t(i - 1)); }
    QLabel *status() const { return m_status; }
    int statusInicial() const { return m_statusInicial; }

protected:
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    void muestraMensajes();

    ContextoWizardsAnuales m_contexto;
    QSpinBox *m_year;
    std::array<QLabel *, 5> m_lineas = {};
    QLabel *m_status;
    int m_statusInicial = 0;
};

// The status of a year in the yearly declarations (0 when it has no row).
int statusDeclaracion(VelaClientDataSet *declaraciones, int year);

} // namespace cardo
