#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_grid_lectura.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace cardo {

class DataSource;
class DmNomina;
class StateComboBox;
class VelaGrid;
class VelaDBTextBox;
class VelaTextBox;

// The read-only screen of the credit institute's month: a panel of four selectors (month, year,
// legal entity and IMSS settlement type) over the module's data. Choosing a value makes it the
// session's and, unless a descendant reacts otherwise, asks the shell to bring the open screens
// and its header up to date; every data change of fuente() shows the session's values again.
class BaseGridLecturaFonacot : public BaseGridLectura
{
    Q_OBJECT
public:
    enum class Selector { Mes, Anio, Razon, Tipo };

    explicit BaseGridLecturaFonacot(DmNomina &dm, QWidget *parent = nullptr);
    ~BaseGridLecturaFonacot() override;

    DmNomina &dm() const { return m_dm; }
    // The source whose data changes show the session's values again.
    DataSource *fuente() const { return m_fuente; }
    QWidget *panelSuperior() const { return m_panelSuperior; }
    StateComboBox *mesCB() const { return m_mes; }
    StateComboBox *anioCB() const { return m_anio; }
    QComboBox *razonCB() const { return m_razon; }
    StateComboBox *tipoCB() const { return m_tipo; }
    QToolButton *yearUp() const { return m_yearUp; }
    QToolButton *yearDown() const { return m_yearDown; }

    // Shows the session's month, year, legal entity and type in the selectors.
    void muestraActivos();
    // " = Todas" and every legal entity of the catalogue; the session's entity is selected, or
    // " = Todas" (and the session's entity cleared) when the list has it not.
    void llenaRazonesSociales();
    // Puts the legal-entity selector on " = Todas" without a change of the session.
    void seleccionaTodas();
    // The legal entity chosen; empty for " = Todas" or nothing.
    QString razonElegida() const;

protected:
    // After the session took the value chosen: asks the shell to refresh the IMSS values.
    virtual void alCambiar(Selector selector);
    void refrescaIMSS();
    void showEvent(QShowEvent *event) override;

private:
    void aplica(Selector selector);
    void cambiaAnio(int delta);

    DmNomina &m_dm;
    DataSource *m_fuente;
    QWidget *m_panelSuperior;
    StateComboBox *m_mes;
    StateComboBox *m_anio;
    QComboBox *m_razon;
    StateComboBox *m_tipo;
    QToolButton *m_yearUp;
    QToolButton *m_yearDown;
    bool m_mostrando = false;
};

// "Totales de Fonacot": the month's summary (the old one over every legal entity, or the one of
// the monthly schedule over the chosen legal entity), the credit-by-credit comparison with the
// imported schedule and the differences by reason. The month is closed, opened and deleted here
// under the bits of its right; nothing is added or changed. Without the loan type of the credits
// (setting 211) it says so, connects nothing and is not hosted.
class FonacotDatosTot final : public BaseGridLecturaFonacot
{
    Q_OBJECT
public:
    explicit FonacotDatosTot(DmNomina &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("FonacotDatosTot"); }

    bool hospedar() const override { return !m_sinTipoPrestamo; }

    QTabWidget *paginas() const { return m_paginas; }
    QWidget *paginaResumen2017() const { return m_resumen2017; }
    QWidget *paginaResumen() const { return m_resumen; }
    QWidget *paginaDiferencias() const { return m_diferencias; }
    VelaGrid *gridDiferencias() const { return m_grid; }
    QCheckBox *soloDiferencias() const { return m_soloDiferencias; }
    // Close and open on the old page and on the monthly-schedule page.
    QPushButton *cierra(bool pagina2017) const { return pagina2017 ? m_cierra2017 : m_cierra; }
    QPushButton *abre(bool pagina2017) const { return pagina2017 ? m_abre2017 : m_abre; }
    QWidget *porcentaje() const { return m_porcentaje; }
    VelaTextBox *formato() const { return m_formato; }
    DataSource *fuenteViejo() const { return m_fuenteViejo; }
    DataSource *fuenteDetalle() const { return m_fuenteDetalle; }
    DataSource *fuenteDiferencias() const { return m_fuenteDiferencias; }

    // The percentage colour and the schedule's format (step of the indicators).
    void muestraIndicadores();

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void despuesConectar() override;
    void borrar() override;
    void imprimir() override;
    void exportar() override;
    bool noHayDatos() const override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeImprimir(QString &mensaje) const override;
    void alCambiar(Selector selector) override;
    void showEvent(QShowEvent *event) override;

private:
    bool tipoPrestamoDefinido() const;
    void releeTodas();
    void muestraDetalle();
    void cierraAbre(bool cerrar);

    QTabWidget *m_paginas;
    QWidget *m_resumen2017;
    QWidget *m_resumen;
    QWidget *m_diferencias;
    VelaGrid *m_grid;
    QCheckBox *m_soloDiferencias;
    QPushButton *m_cierra2017;
    QPushButton *m_abre2017;
    QPushButton *m_cierra;
    QPushButton *m_abre;
    QWidget *m_porcentaje = nullptr;
    VelaTextBox *m_formato;
    DataSource *m_fuenteViejo;
    DataSource *m_fuenteDetalle;
    DataSource *m_fuenteDiferencias;
    std::vector<VelaDBTextBox *> m_cuantos;
    int m_tipoCedula = -1;
    bool m_sinTipoPrestamo = false;
    // A read refused or failed: its error was shown once; the indicators wait for a good read.
    bool m_lecturaFallida = false;
    bool m_cedulaMensual = true;
    bool m_sumatoria = false;
};

// "Fonacot: Totales por Empleado": the active employee's totals of the month and his credits;
// a history that is never added to, changed or deleted here.
class FonacotDatosEmpleado final : public BaseGridLecturaFonacot
{
    Q_OBJECT
public:
    explicit FonacotDatosEmpleado(DmNomina &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("FonacotDatosEmpleado"); }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;

private:
    void ponCaptions();

    QLabel *m_lblRetenc;
    QLabel *m_lblNomina;
};

// "Importar cédula Fonacot": the summary of a finished schedule import, the records it did not
// process and its summary text rearranged. Closing it marks the detail stale for the next one.
class DetalleImportacionCedula final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit DetalleImportacionCedula(DmNomina &dm, QWidget *parent = nullptr);

    VelaGrid *grid() const { return m_grid; }
    QPlainTextEdit *resumen() const { return m_resumen; }
    // The server's summary text with its phrases spaced and broken; porCredito tells whether it
    // names the credits' total (a per-credit schedule).
    static QString acomodaResumen(const QString &texto, bool &porCredito);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    DmNomina &m_dm;
    VelaGrid *m_grid;
    QPlainTextEdit *m_resumen;
};

} // namespace cardo
