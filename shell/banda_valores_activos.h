#pragma once

#include "catalogos/navegacion_catalogos.h"

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "settings/widgets/edit_fecha_limite.h"
#include "ui/forms/tipo_estado.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

namespace cardo {

class DmCliente;
struct DatosPeriodo;
class DmGlobal;
class StateComboBox;

// The header band under the ribbon with the active values (employee, payroll type and period,
// the period's dates and status) and the status-bar tool bars of the active year, the system date
// and the attendance lock date. The boxes let the user change a value: each change goes to the
// session, is shown here and is announced to the open screens by kind.
class BandaValoresActivos final : public QWidget
{
    Q_OBJECT
public:
    struct Servicios
    {
        std::function<void(TipoEstado)> cambioValorActivo;
        std::function<void(int forma)> abreFormaConsulta;
        std::function<void(const QString &texto, int panel)> setPanel;
        std::function<bool()> empresaAbierta;
        // The application-wide error box, for failures inside the boxes' and buttons' handlers.
        std::function<void(const std::exception &)> manejaExcepcion;
        // The saved conditions of the navigation filter and the pre-payroll question; without
        // them the filter box offers only "Todos" and no pre-payroll indicator shows.
        NavegacionCatalogos *navegacion = nullptr;
    };

    // The stamping counts of a period as the server answers them.
    using ConteosTimbrado = cardo::ConteosTimbrado;

    // The window widths and text widths at which the period's dates move into the hint.
    static constexpr int kAnchoMinimoVentana = 1165;
    static constexpr int kAnchoMaximoRango = 130;
    static constexpr int kAnioMinimo = 1899;
    static constexpr int kAnioMaximo = 2100;

    BandaValoresActivos(DmCliente &cliente, DmGlobal &global, Servicios servicios, QWidget *parent = nullptr);

    // The status-bar tool bars, which the main window places in its panels 2, 5 and 6.
    QWidget *barraAnio() const { return m_barraAnio; }
    QWidget *barraFechaSistema() const { return m_barraFechaSistema; }
    QWidget *barraFechaAsistencia() const { return m_barraFechaAsistencia; }

    // The operations through which the rest of the program tells of a changed value.
    void cargaEmpleadoActivos();
    void cambiaEmpleadoActivos();
    void refrescaEmpleado();
    void notificaEmpleadoActivo();
    // The active employee shown again, and announced to the open screens only when they were last
    // told of another one: a screen that made an employee active and then asks for the change to be
    // announced does not have it announced twice.
    void avisaEmpleadoSiCambio();
    // An employee made active under an open dialog: shown at once, announced to the open screens
    // when the window is active again (avisaEmpleadoPendiente) unless announced before.
    void muestraEmpleadoPendiente();
    void avisaEmpleadoPendiente();
    void cargaPeriodoActivos();
    void cambiaPeriodoActivos();
    void cambioPeriodoActivo();
    void reinitPeriodo();
    // After a period was deleted: the active period moves on when it was that one.
    void buscaNuevoPeriodo(int iTipo, int iPeriodoBorrado);
    void cambiaIMSSActivos();
    void refrescaIMSSActivoPublico();
    void cambiaSistemaActivos();
    void setAsistencia(DateTime fecha);
    void asistenciaFechaValid(DateTime fecha);
    // The lock date's panel is shown unless global 187 says otherwise.
    void setBloqueo();
    // The company's settings read again from the server and the lock date shown from them.
    void getFechaLimiteShell();
    // The lock date as the settings kept in memory have it: shown again only when they changed
    // (were read or saved) since it was last shown.
    void muestraFechaLimite();
    void cargaSistemaActivos();
    void muestraFechaSistema();
    void muestraEmpleadoActivo();
    void muestraStatusPeriodo();
    void muestraIMSSActivo();
    // Modes: 0 the year typed, 1 the year before, 2 the year after.
    void cambiaYearActivo(int modo);
    // The header's layout for a window of that width.
    void ajustaAncho(int anchoVentana);
    // The payroll-type box at company open: fixed list 309, its key the active type.
    void inicializaTipoNomina();

    // A year within the limits, and which of the two buttons stay enabled.
    static int limitaAnio(int anio, bool &atras, bool &adelante);
    // The stamping picture of a period (0 none, 1 pending, 2 partly stamped, 3 stamped, 4 stamping
    // pending, 5 cancelling pending, 6 not applicable, 7 test pending) and its hint.
    static int imagenTimbrado(StatusTimbrado timbrado, StatusPeriodo status);
    static QString hintTimbrado(StatusTimbrado timbrado, StatusPeriodo status,
                                const ConteosTimbrado &conteos);

    // The navigation filter box: "Todos", the navigation conditions and, with the right to add
    // conditions, "Nuevo..."; panel 4 describes the filter.
    void llenaNavegacionCB();
    void refrescaNavegacionInfo() { llenaNavegacionCB(); }
    // The user chose item i of the filter box.
    void navegacionSelect(int i);
    // The attendance lock date's dialog, modal; the status bar shows the date again afterwards.
    void editaFechaLimite();
    // The lock date's sources over the session: the company's date, the active user's name, the
    // user's rights, today.
    static EditFechaLimite::Fuentes fuentesFechaLimite(DmGlobal &global, DmCliente &cliente);
    // The header's buttons of the window's actions: the employee search and the employee moves
    // after the employee box, the period moves after the period box.
    void colocaBotonesAcciones(const std::function<QAction *(const char *accion)> &accion);

    StateComboBox *empleadoNumero() const { return m_empleadoNumero; }
    StateComboBox *periodoTipo() const { return m_periodoTipo; }
    StateComboBox *periodoNumero() const { return m_periodoNumero; }
    QLabel *panelRangoFechas() const { return m_rangoFechas; }
    QLabel *panelPeriodoStatus() const { return m_periodoStatus; }
    QLabel *timbradoStatus() const { return m_timbradoStatus; }
    QLabel *preNominaStatus() const { return m_preNomina; }
    StateComboBox *navegacionCB() const { return m_navegacion; }
    QToolButton *editarFecha() const { return m_editarFecha; }
    QLabel *fechaAsistenciaValor() const { return m_fechaAsistenciaValor; }
    QLineEdit *sistemaYear() const { return m_sistemaYear; }
    QToolButton *yearBefore() const { return m_yearBefore; }
    QToolButton *yearNext() const { return m_yearNext; }
    const QString &tempPanelRangoFechas() const { return m_tempRangoFechas; }
    // Tests give the window's width instead of the real one.
    void setAnchoVentanaPrueba(int ancho) { m_anchoForzado = ancho; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void creaBanda();
    void creaBarras();
    void lookupEmpleado(bool &ok);
    void lookupPeriodoTipo(bool &ok);
    void lookupPeriodoNumero(bool &ok);
    void yearEditado(const QString &texto);
    void avisa(TipoEstado tipo);
    void muestraTimbrado(const DatosPeriodo &periodo);
    void protege(const std::function<void()> &accion);
    int anchoTexto(const QString &texto) const;
    int anchoVentana() const;

    DmCliente &m_cliente;
    DmGlobal &m_global;
    // The settings' version whose lock date the panel shows.
    std::optional<quint64> m_versionFechaLimite;
    Servicios m_servicios;
    StateComboBox *m_navegacion;
    std::vector<QString> m_codigosNavegacion;
    bool m_ofreceNuevo = false;
    StateComboBox *m_empleadoNumero;
    QLabel *m_imagenStatus;
    QLabel *m_empleadoNombre;
    StateComboBox *m_periodoTipo;
    StateComboBox *m_periodoNumero;
    QLabel *m_rangoFechas;
    QLabel *m_periodoStatus;
    QLabel *m_timbradoStatus;
    QLabel *m_preNominaImagen;
    QLabel *m_preNomina;
    QWidget *m_barraAnio;
    QToolButton *m_yearBefore;
    QLineEdit *m_sistemaYear;
    QToolButton *m_yearNext;
    QWidget *m_barraFechaSistema;
    QLabel *m_fechaSistemaValor;
    QLabel *m_fechaSistemaDia;
    QWidget *m_barraFechaAsistencia;
    QLabel *m_fechaAsistenciaValor;
    QToolButton *m_editarFecha;
    QString m_tempRangoFechas;
    // The last text measured by anchoTexto, in the font it was measured in.
    struct AnchoMedido
    {
        QString texto;
        QFont fuente;
        int ancho = 0;
    };
    mutable AnchoMedido m_anchoMedido;
    bool m_cambiandoAnio = false;
    int m_empleadoAvisado = -1;
    bool m_empleadoPendiente = false;
    int m_anchoForzado = 0;
};

} // namespace cardo
