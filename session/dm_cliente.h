#pragma once

#include "foundation/datos_periodo.h"
#include "foundation/enumeraciones.h"
#include "foundation/tipo_entidad.h"
#include "foundation/vela_params.h"
#include "session/base_cliente.h"

#include <QStringList>

#include <functional>

namespace cardo {

// The session as the program uses it: one object, created by the data-module owner and handed to
// the data modules and screens that need the session. It tells the shell what its changes mean
// for the rest of the program through the notices below (none is sent while they are unset).
//
// It keeps the active values (employee, payroll period, IMSS values, attendance date, legal
// entity), hands them to the server as named parameters, moves the active employee and period
// through the server's neighbour calls, and holds the active employee's master record.
//
// The active period is never one that the session would refuse to make active: a payroll type
// that the user may not see is never chosen at start, and the restricted period (global 202)
// is skipped wherever the server offers it without the right to see it.
class DmCliente : public BaseCliente
{
    Q_OBJECT
public:
    // Global settings these rules read.
    static constexpr int kGlobalNordlake = 150;
    static constexpr int kGlobalEmpresaSeleccion = 179;
    static constexpr int kGlobalPeriodoRestringido = 202;
    static constexpr int kGlobalSinMascaras = 212;
    // The right (bit 1) to make the restricted period active.
    static constexpr int kDerechoPeriodoRestringido = 605;
    // Asking for the neighbour before these gives the last employee and the last period.
    static constexpr int kMaxEmpleado = 2147483647;
    static constexpr int kMaxPeriodo = 1000;

    explicit DmCliente(QObject *parent = nullptr);
    ~DmCliente() override;

    // ---- Notices and collaborators of the shell ----
    // The data of an entity changed (the users' after a password change, the terminals').
    void setAlCambiarEntidad(std::function<void(TipoEntidad)> notice)
    {
        m_alCambiarEntidad = std::move(notice);
    }
    // The inactivity time-out changed: the shell restarts its timer with these seconds.
    void setAlCambiarTimeout(std::function<void(int segundos)> notice)
    {
        m_alCambiarTimeout = std::move(notice);
    }
    // The shell shows the active employee and notifies the open screens.
    void setAlCambiarEmpleadoActivo(std::function<void()> notice) { m_alCambiarEmpleado = std::move(notice); }
    // An employee made active by a screen or a dialog (activaEmpleado): the shell shows him in the
    // header, the status bar and the open screens.
    void setAlActivarEmpleado(std::function<void()> notice) { m_alActivarEmpleado = std::move(notice); }
    // The active screen works on the active payroll (employee moves then follow its employees).
    void setFormaActivaNomina(std::function<bool()> pregunta) { m_formaActivaNomina = std::move(pregunta); }
    // The catalogs module's navigation filter of the employee list.
    void setNavegacion(std::function<QString()> filtro) { m_navegacion = std::move(filtro); }
    // The codes of the catalogs module's legal entities, in their order.
    void setRazonesSociales(std::function<QStringList()> codigos) { m_razonesSociales = std::move(codigos); }
    // The attendance module's lock of time cards by payroll status.
    using TarjetaStatus = std::function<bool(DateTime, int, StatusPeriodo, bool, QString &)>;
    void setTarjetaStatus(TarjetaStatus check) { m_tarjetaStatus = std::move(check); }
    // The employee records module on the employee record: its save (the send of cdsEmpleado;
    // without it the row is only posted), its checks before a post (after the session's own),
    // and what a reconcile of the record means (true for an insert refused on a duplicate number).
    void setGrabaEmpleado(std::function<void()> graba) { m_grabaEmpleado = std::move(graba); }
    void setAntesDePostEmpleado(std::function<void(ClientDataSet &)> revisa)
    {
        m_antesDePostEmpleado = std::move(revisa);
    }
    void setAlErrorEmpleado(std::function<void(bool llavePrimaria)> aviso)
    {
        m_alErrorEmpleado = std::move(aviso);
    }
    // The same module's fields of the record (its lookups and the fields that fill others from
    // the tables and catalogues), made after the session's own each time the record's fields are.
    void setAlCrearCamposEmpleado(std::function<void(VelaClientDataSet &)> crea)
    {
        m_alCrearCamposEmpleado = std::move(crea);
    }

    void actualizaClaveUsuario(const QString &sAnterior, const QString &sClave) override;
    void setSeguridad(const OleVariant &valores) override;

    // ---- Data sets ----
    VelaClientDataSet &cdsPatron() { return m_cdsPatron; }
    VelaClientDataSet &cdsEmpleado() { return m_cdsEmpleado; }
    VelaClientDataSet &cdsPeriodo() { return m_cdsPeriodo; }

    // ---- Active values ----
    int empleado() const { return m_empleado; }
    qint16 periodoTipo() const { return m_periodoTipo; }
    void setPeriodoTipo(qint16 value);
    int periodoNumero() const { return m_periodoNumero; }
    ClasifiPeriodo periodoClasificacion() const { return m_periodoClasificacion; }
    void setYearDefault(int value) override;
    DateTime fechaAsistencia() const { return m_fechaAsistencia; }
    void setFechaAsistencia(DateTime value);
    const QString &imssPatron() const { return m_imssPatron; }
    void setIMSSPatron(const QString &value) { m_imssPatron = value; }
    int imssYear() const { return m_imssYear; }
    void setIMSSYear(int value) { m_imssYear = value; }
    int imssMes() const { return m_imssMes; }
    void setIMSSMes(int value) { m_imssMes = value; }
    TipoLiqIMSS imssTipo() const { return m_imssTipo; }
    void setIMSSTipo(TipoLiqIMSS value) { m_imssTipo = value; }
    const QString &razonSocial() const { return m_razonSocial; }
    void setRazonSocial(const QString &value) { m_razonSocial = value; }

    // Values kept here for other subsystems.
    QString razonSocialAcumulado;
    int anioConciliacionTimbrado = 0;
    int mesConciliacionTimbrado = 0;
    QString razonSocialConciliacionTimbrado;
    int sesionIDDashlet = 0;
    int sistemaYearAux() const { return m_sistemaYearAux; }
    int periodoActivoNumeroAux() const { return m_periodoActivoNumeroAux; }
    bool nordlake() const;

    // ---- Server parameters ----
    void cargaActivosIMSS(VelaParams &parametros) const;
    void cargaActivosPeriodo(VelaParams &parametros) const;
    void cargaActivosSistema(VelaParams &parametros) const;
    void cargaActivosTodos(VelaParams &parametros) override;
    // The period group and "Empleado", as the three-row value array.
    OleVariant parametrosNomina(int iEmpleado);

    // ---- Records and descriptions ----
    InfoEmpleado getDatosEmpleadoActivo() const;
    DatosPeriodo getDatosPeriodoActivo() const;
    QString getPeriodoCampoDescripcion() const;
    int getPeriodoCampoEmpleados() const;
    bool nominaYaAfectada() const;
    virtual QString getValorActivoStr(TipoEstado eTipo) const;
    QString getEmpleadoDescripcion() const;
    QString getPeriodoDescripcion() const;
    QString getIMSSDescripcion() const;
    QString getAsistenciaDescripcion() const;
    QString getSistemaDescripcion() const;
    QString getRazonSocialDescripcion() const;
    void leePatrones(QStringList &lista);

    // ---- Opening and closing a company ----
    // The shell's order: initActivosSistema, initArrayTPeriodo, initActivosAsistencia,
    // initActivosEmpleado, initActivosPeriodo, initActivosIMSS.
    // The year of today, without positioning the period: initActivosPeriodo does that once the
    // period types of the company are read.
    void initActivosSistema() override;
    void initActivosAsistencia();
    // The payroll type starts as the stored one only when the user may see it, else type 0 when
    // visible, else the first visible one; -1 without any. A type that the company lacks or
    // hides from the user never becomes the active one.
    void initActivosPeriodo();
    static qint16 eligeTipoNomina(const QStringList &visibles, int guardado);
    // The stored registration when the user may see it, else the first one the user may see.
    void initActivosIMSS();
    static QString eligePatron(const QStringList &visibles, const QString &guardado);
    // All of them in that order, then the dashboard snapshot.
    void initActivos();
    void cierraEmpresa() override;

    // ---- Other operations ----
    // The company record of the personnel-selection company (global 179).
    const OleVariant &empresaSeleccion();
    void respaldaValoresActivosGraficas();
    bool cambioValoresActivosGraficas() const;
    void grabaBloqueoSistema(bool lBlockSistema);
    void refrescaCatalogoTerminales();
    bool puedeCambiarTarjetaStatus(DateTime dFecha, int iEmpleado, StatusPeriodo eLimite,
                                   bool lPuedeModificar, QString &sMensaje) override;

    // ---- Employee navigation ----
    bool getEmpleadoInicial();
    bool getEmpleadoPrimero();
    bool getEmpleadoAnterior();
    bool getEmpleadoSiguiente();
    bool getEmpleadoUltimo();
    bool setEmpleadoNumero(int value);
    // setEmpleadoNumero for the screens and dialogs whose typed number makes an employee active:
    // when the active employee changed, the shell is told (setAlActivarEmpleado), so that the
    // header, the status bar and the open screens name the same employee.
    bool activaEmpleado(int value);
    void refrescaEmpleado();
    bool empleadoDownEnabled() const;
    bool empleadoUpEnabled() const;
    bool empleadoBOF() const { return m_empleadoBOF; }
    bool empleadoEOF() const { return m_empleadoEOF; }
    void initNavegadorEmpleado();
    void initActivosEmpleado();
    void posicionaSiguienteEmpleado();

    // ---- Period navigation ----
    bool getPeriodoPrimero();
    bool getPeriodoAnterior();
    bool getPeriodoSiguiente();
    bool getPeriodoUltimo();
    bool setPeriodoNumero(int value);
    void refrescaPeriodo();
    bool periodoDownEnabled() const;
    bool periodoUpEnabled() const;
    bool periodoBOF() const { return m_periodoBOF; }
    bool periodoEOF() const { return m_periodoEOF; }
    bool getPeriodoInicial();
    int getPeriodoInicialTipoNomina(qint16 tipoNomina, bool bReiniciar);
    // A period packet that the user may make active (not the restricted one without its right),
    // read into periodo, whose rows the active period then takes without reading it again.
    bool periodoPermitido(const OleVariant &datos, ClientDataSet &periodo) const;
    // The same for a period already read.
    bool periodoEsPermitido(const ClientDataSet &periodo) const;

    // ---- Employee master record ----
    // The social-security number rule; recalcula tells whether the check digit is to be put.
    bool validaSEGSOC(const QString &sNumero, QString &sMensaje, bool lConfirmar);
    bool recalculaDigitoNSS() const { return m_recalculaNSS; }
    static void validaCreditoInfo(ClientDataSet &dataSet);
    static void inicializaInfonavit(ClientDataSet &dataSet);

private:
    enum class Vecino { anterior, siguiente };
    bool leeEmpleadoVecino(Vecino vecino, int numero);
    bool leePeriodo(int numero);
    bool leePeriodoVecino(Vecino vecino, int numero);
    void posicionaPeriodo();
    void configuraEmpleado();
    void cdsEmpleadoNewRecord(ClientDataSet &dataSet);
    void cdsEmpleadoBeforePost(ClientDataSet &dataSet);
    void recalculaRFC(ClientDataSet &dataSet);
    void recalculaCURP(ClientDataSet &dataSet);

    std::function<void(TipoEntidad)> m_alCambiarEntidad;
    std::function<void(int)> m_alCambiarTimeout;
    std::function<void()> m_alCambiarEmpleado;
    std::function<void()> m_alActivarEmpleado;
    std::function<bool()> m_formaActivaNomina;
    std::function<QString()> m_navegacion;
    std::function<QStringList()> m_razonesSociales;
    TarjetaStatus m_tarjetaStatus;
    std::function<void()> m_grabaEmpleado;
    std::function<void(ClientDataSet &)> m_antesDePostEmpleado;
    std::function<void(bool)> m_alErrorEmpleado;
    std::function<void(VelaClientDataSet &)> m_alCrearCamposEmpleado;

    VelaClientDataSet m_cdsPatron;
    VelaClientDataSet m_cdsEmpleado;
    VelaClientDataSet m_cdsPeriodo;
    VelaParams m_parametros;

    int m_empleado = 0;
    qint16 m_periodoTipo = 0;
    int m_periodoNumero = 0;
    ClasifiPeriodo m_periodoClasificacion = ClasifiPeriodo::tpDiario;
    DateTime m_fechaAsistencia;
    QString m_imssPatron;
    int m_imssYear = 0;
    int m_imssMes = 0;
    TipoLiqIMSS m_imssTipo = TipoLiqIMSS::tlOrdinaria;
    QString m_razonSocial;
    int m_sistemaYearAux = 0;
    int m_periodoActivoNumeroAux = 0;
    OleVariant m_empresaSeleccion;
    bool m_empleadoBOF = false;
    bool m_empleadoEOF = false;
    bool m_periodoBOF = false;
    bool m_periodoEOF = false;
    bool m_recalculaNSS = false;
};

} // namespace cardo
