/*
 * Builds the wizard that registers an existing database as type 5, or creates one from a
 * registered company database, a budget year and two cut-off dates. The choice on the first page
 * decides which pages are visible, and the visibility of the base-and-year page is later read as
 * the mode when parameters are gathered and when the work runs. Entering a page forwards fills it
 * from earlier answers, so the year comes before the dates and the source before its sizes. The
 * gathered parameters feed a chain of server steps in which each needs the success of the one
 * before, with registration last.
 */
#include "sistema/widgets/wiz_agregar_base_datos_presupuestos.h"

#include "foundation/cifrado.h"
#include "foundation/date_time.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"
#include "ui/forms/edicion_comun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace cardo {

namespace {

const char *const kWppCaption = "Agregar Base de Datos de tipo Presupuestos";
const char *const kWppSeleccionar = "Seleccionar una base de datos para continuar.";
const char *const kWppAnio = "Proporcione año a presupuestar para continuar.";
const char *const kWppAgregada = "La base de datos '%1' ya se encuentra agregada al sistema.";
const char *const kWppNoEmpleados =
    "No se pudo configurar la base de datos para ser utilizada para \r\npresupuestos de "
    "nómina ya que la estructura no es de tipo Presupuestos.\r\n\r\nSeleccione otra base "
    "de datos.";
const char *const kWppSinMensual =
    "No se tiene configurado un tipo de nómina mensual\r\nPara cambiar a los empleados "
    "a nómina mensual requiere\r\nagregar ese tipo de periodo.";
const char *const kWppEliminada =
    "Error al agregar base de datos.\r\nLa base de datos %1 que creó este proceso se eliminó del servidor.";

// Both date pages take their editor from here. The fixed position is no conflict because each page
// holds a single date.
QDateEdit *wppFecha(const char *nombre, const QString &etiqueta, QWidget *pagina)
{
    auto *edit = new QDateEdit(pagina);
    edit->setObjectName(QString::fromLatin1(nombre));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setGeometry(280, 20, 120, 22);
    etiquetaDe(etiqueta, edit, pagina, 20, 20, 256, 22);
    return edit;
}

} // namespace

// The context's functions may be empty, so each use tests them before calling. Pages are handed to
// the base class in the order of the calls below, and the two shared pages, new database and
// structure, follow this wizard's own.
WizAgregarBaseDatosPresupuestos::WizAgregarBaseDatosPresupuestos(DmSistema &dm, ContextoPresupuestos contexto,
                                                                 QWidget *parent)
    : WizBasicoAgregarBaseDatos(dm, QString::fromUtf8(kWppCaption), parent)
    , m_contexto(std::move(contexto))
{
    setEncabezado(
        paginaParametros(), QStringLiteral("Agregar base de datos tipo Presupuestos"),
        QString::fromUtf8("Proceso que permite agregar una base de datos de tipo Presupuestos con la "
                          "opción para crearla o utilizar una existente."));
    m_baseAnio =
        pagina("BaseAnio", QString::fromUtf8("Base y Año"),
               QString::fromUtf8("Indique la base de datos existente de tipo Cardo que se usará para crear "
                                 "la nueva base de datos."));
    m_cbBasesDatosBase = new QComboBox(m_baseAnio);
    m_cbBasesDatosBase->setObjectName(QStringLiteral("cbBasesDatosBase"));
    m_cbBasesDatosBase->setGeometry(180, 20, 320, 22);
    etiquetaDe(QStringLiteral("Base de datos:"), m_cbBasesDatosBase, m_baseAnio, 20, 20, 156, 22);
    m_txtAnio = new QSpinBox(m_baseAnio);
    m_txtAnio->setObjectName(QStringLiteral("txtAnio"));
    // Zero is kept in the range to mean that no year is known; revisaPagina refuses to leave the
    // page with it.
    m_txtAnio->setRange(0, 9999);
    m_txtAnio->setGeometry(180, 52, 80, 22);
    etiquetaDe(QString::fromUtf8("Año a presupuestar:"), m_txtAnio, m_baseAnio, 20, 52, 156, 22);
    m_chbEspeciales = new QCheckBox(QString::fromUtf8("Aplicar script de programación especial"), m_baseAnio);
    m_chbEspeciales->setObjectName(QStringLiteral("chbEspeciales"));
    m_chbEspeciales->setGeometry(180, 86, 360, 20);

    m_fechaAlta =
        pagina("FechaAlta", QStringLiteral("Transferir empleados activos"),
               QString::fromUtf8("Los empleados a transferir son aquellos que estén activos con fecha de "
                                 "ingreso menor o igual a la fecha  que se indique en éste parámetro. "));
    m_fecAlta = wppFecha("fecAlta", QStringLiteral("Incluir contrataciones anteriores a:"), m_fechaAlta);
    m_fechaBaja =
        pagina("FechaBaja", QStringLiteral("Transferir empleados inactivos"),
               QString::fromUtf8("Los empleados a transferir son aquellos que su baja sea mayor a la fecha "
                                 "que se especifique en éste parámetro, y se requieren cuando se desea "
                                 "calcular el Reparto de Utilidades."));
    m_fecBaja = wppFecha("fecBaja", QStringLiteral("Incluir empleados dados de baja desde:"), m_fechaBaja);
    m_nominaMensual =
        pagina("NominaMensual", QStringLiteral("Cambio de tipo de periodo mensual"),
               QString::fromUtf8("Esta opción realiza el cambio de tipo de periodo de nómina mensual "
                                 "para todos los empleados. Este parámetro favorece el tiempo de "
                                 "cálculo del presupuesto."));
    m_chbNominaMensual =
        new QCheckBox(QString::fromUtf8("Cambiar empleados a nómina mensual:"), m_nominaMensual);
    m_chbNominaMensual->setObjectName(QStringLiteral("chbNominaMensual"));
    m_chbNominaMensual->setGeometry(20, 20, 400, 20);
    // The monthly change is on by default, so leaving that page requires a monthly period type
    // unless the user clears the box.
    m_chbNominaMensual->setChecked(true);
    m_confNomina =
        pagina("ConfNomina", QString::fromUtf8("Conservar configuración de nómina"),
               QString::fromUtf8("Esta opción no borra ni modifica los parámetros y conceptos de nómina "
                                 "previamente configurados, solo agrega los que no están en la base de "
                                 "datos destino."));
    m_chbConfNomina = new QCheckBox(QString::fromUtf8("Conservar configuración de nómina:"), m_confNomina);
    m_chbConfNomina->setObjectName(QStringLiteral("chbConfNomina"));
    m_chbConfNomina->setGeometry(20, 20, 400, 20);
    // This class never makes this page visible: it is hidden here and again in showEvent, and
    // revisaParametros leaves it out of the pages it toggles. With its box cleared on show,
    // ConservarConfNomina is sent as false.
    setPaginaVisible(m_confNomina, false);
    agregaNuevaBD2();
    agregaEstructura();
    // The code is cut when editing ends, not while typing: "PRESUP2025-A" becomes "PRESUP2025".
    // Calling setText does not emit editingFinished, so the handler does not trigger itself.
    connect(txtCodigo(), &QLineEdit::editingFinished, this,
            [this] { txtCodigo()->setText(txtCodigo()->text().left(10)); });
}

// The returned pointer is the page's identity: revisaPagina and entraPagina compare against it, so
// it has to be kept in a member for a page that needs checks or filling.
QWidget *WizAgregarBaseDatosPresupuestos::pagina(const char *nombre, const QString &titulo,
                                                 const QString &descripcion)
{
    auto *p = new QWidget;
    p->setObjectName(QString::fromLatin1(nombre));
    agregaPagina(p, titulo, descripcion);
    return p;
}

// Exactly 1024 stays in MB, while "1536" gives "1.5 GB" and "2048" gives "2 GB", since the 'g'
// format drops trailing zeros. Text that is not a number is shown as it came, followed by MB, so
// an empty size yields just the unit.
QString WizAgregarBaseDatosPresupuestos::muestraTamanio(const QString &megas)
{
    bool ok = false;
    const double valor = megas.trimmed().toDouble(&ok);
    if (ok && valor > 1024) {
        return QString::number(valor / 1024.0, 'g', 15) + QStringLiteral(" GB");
    }
    return megas.trimmed() + QStringLiteral(" MB");
}

void WizAgregarBaseDatosPresupuestos::showEvent(QShowEvent *event)
{
    WizBasicoAgregarBaseDatos::showEvent(event);
    // The budget is for the year after the session's: 2024 proposes 2025. Without a function or a
    // positive year the field stays at 0, which forces the user to type one. This runs on each
    // show event, so the proposal is then set again.
    const int year = m_contexto.yearDefault ? m_contexto.yearDefault() : 0;
    m_txtAnio->setValue(year > 0 ? year + 1 : 0);
    setPaginaVisible(m_confNomina, false);
    m_chbConfNomina->setChecked(false);
    m_chbEspeciales->setEnabled(corre([this] { return m_dm.existenEspeciales(); }));
    // A disabled box must also be cleared, because cargaParametros and ejecutarWizard look at
    // whether it is checked and not at whether it is enabled.
    if (!m_chbEspeciales->isEnabled()) {
        m_chbEspeciales->setChecked(false);
    }
    advertencia()->setText(QString::fromUtf8("Se procederá a preparar la base de datos de tipo Presupuestos. "
                                             "Presione Aplicar para iniciar el proceso."));
}

// Checks the first page and, before any check, adjusts the route through the wizard to the chosen
// mode.
bool WizAgregarBaseDatosPresupuestos::revisaParametros()
{
    const bool nueva = rbBDNueva()->isChecked();
    // Visibility is set in both directions each time, so a user who comes back and changes the
    // choice gets the right pages. The structure page is not in the list because both modes need a
    // code and a description. Whoever adds a page for new databases has to add it here too.
    for (QWidget *p : {m_baseAnio, m_fechaAlta, m_fechaBaja, m_nominaMensual, m_nuevaBD2}) {
        setPaginaVisible(p, nueva);
    }
    if (nueva) {
        return revisaNombreNuevo(true);
    }
    const QString elegida = cbBasesDatos()->currentText();
    if (cbBasesDatos()->currentIndex() < 0 || elegida.isEmpty()) {
        return advertenciaEnControl(QString::fromUtf8(kWppSeleccionar), cbBasesDatos());
    }
    // Registration is looked up by the location built from the name, while the message shows the
    // plain name that the user picked.
    const QString donde = ubicacion(elegida);
    if (corre([&] { return m_dm.esBaseDatosAgregada(donde); })) {
        return advertenciaEnControl(QString::fromUtf8(kWppAgregada).arg(elegida), cbBasesDatos());
    }
    // A false result from corre counts as lacking the company structure, so the database is
    // refused in that case as well.
    if (!corre([&] { return m_dm.esBaseDatosEmpleados(elegida); })) {
        return advertenciaEnControl(QString::fromUtf8(kWppNoEmpleados), cbBasesDatos());
    }
    return true;
}

bool WizAgregarBaseDatosPresupuestos::revisaPagina(QWidget *actual)
{
    if (actual == paginaParametros()) {
        return revisaParametros();
    }
    if (actual == m_baseAnio) {
        if (m_cbBasesDatosBase->currentIndex() < 0) {
            return advertenciaEnControl(QString::fromUtf8(kWppSeleccionar), m_cbBasesDatosBase);
        }
        // The year is checked where it is shown and sent.
        if (m_txtAnio->value() <= 0) {
            return advertenciaEnControl(QString::fromUtf8(kWppAnio), m_txtAnio);
        }
        return true;
    }
    // A missing hayNominaMensual function counts as having no monthly period type. When the box is
    // clear or the type exists, control falls through to the base class check at the end.
    if (actual == m_nominaMensual && m_chbNominaMensual->isChecked() &&
        !(m_contexto.hayNominaMensual && m_contexto.hayNominaMensual())) {
        return advertenciaEnControl(QString::fromUtf8(kWppSinMensual), m_chbNominaMensual);
    }
    if (actual == m_estructura) {
        // The chain stops at the first check that fails, so the empty code is dealt with before
        // its spaces, its registration and the description.
        return revisaCodigoVacio() && revisaCodigoSinEspacios() && revisaCodigoRegistrado() &&
               revisaDescripcion();
    }
    return WizBasicoAgregarBaseDatos::revisaPagina(actual);
}

void WizAgregarBaseDatosPresupuestos::entraPagina(QWidget *actual)
{
    WizBasicoAgregarBaseDatos::entraPagina(actual);
    // Going back must not refill anything, or the dates and the source that the user already chose
    // would be overwritten.
    if (!wizard().adelante()) {
        return;
    }
    if (actual == m_baseAnio) {
        llenaBasesRegistradas(m_cbBasesDatosBase);
        setParametrosControl(m_cbBasesDatosBase);
    } else if (actual == m_fechaAlta) {
        // Hirings default to the first day of the budget year: 2025 gives 01/01/2025. The fallback
        // to 2000 avoids year 0, which QDate does not accept.
        m_fecAlta->setDate(QDate(m_txtAnio->value() > 0 ? m_txtAnio->value() : 2000, 1, 1));
    } else if (actual == m_fechaBaja) {
        // Leavers default to the first day of the year before: 2025 gives 01/01/2024. The test is
        // for more than 1 because year 1 would lead to year 0.
        m_fecBaja->setDate(QDate(m_txtAnio->value() > 1 ? m_txtAnio->value() - 1 : 2000, 1, 1));
    } else if (actual == m_nuevaBD2) {
        const QString codigo = m_cbBasesDatosBase->currentData().toString();
        corre([&] {
            const QString ubicacionOrigen = m_dm.getBDFromDB_INFO(codigo);
            // The database name is what follows the last point, so points inside the server part
            // do no harm: "srv.local.Nomina" gives "Nomina". Without a point lastIndexOf returns
            // -1 and the whole text is taken.
            const QString base = ubicacionOrigen.mid(ubicacionOrigen.lastIndexOf(u'.') + 1);
            // Both sizes are kept as text in members because cargaParametros needs them later, for
            // the summary and, in the case of the data size, for MaxSize.
            m_paramTamanioDB = m_dm.getDBSize(codigo, base, true);
            m_paramLog = m_dm.getDataLogSize(codigo, base, true);
            return true;
        });
    }
}

// Fills two lists: the parameters that the server steps read by key, and the descriptions with
// readable labels. The keys of the first are a contract with those steps, so renaming one here
// breaks its reader.
void WizAgregarBaseDatosPresupuestos::cargaParametros()
{
    setParamInicial(0);
    VelaParams &p = parameterList();
    // The mode is taken from the visibility that revisaParametros set, the same test that
    // ejecutarWizard makes, so both agree on which parameters exist.
    const bool nueva = paginaVisible(m_baseAnio);
    const QString nombre = nueva ? txtBaseDatos()->text().trimmed() : cbBasesDatos()->currentText();
    p.addInteger(QStringLiteral("Tipo"), 5);
    p.addString(QStringLiteral("Codigo"), txtCodigo()->text().trimmed().toUpper());
    p.addString(QStringLiteral("Descripcion"), txtDescripcion()->text());
    p.addBoolean(QStringLiteral("DefinirEstructura"), true);
    p.addBoolean(QStringLiteral("NuevaBD"), rbBDNueva()->isChecked());
    p.addBoolean(QStringLiteral("Especiales"), m_chbEspeciales->isChecked());
    if (nueva) {
        p.addString(QStringLiteral("BaseDatosBase"), m_cbBasesDatosBase->currentData().toString());
        p.addString(QStringLiteral("NombreBDSQL"), nombre);
    }
    p.addString(QStringLiteral("BaseDatos"), nombre);
    if (nueva) {
        p.addInteger(QStringLiteral("anioPresupuestar"), m_txtAnio->value());
        p.addDate(QStringLiteral("FechaAlta"), DateTime::fromQDate(m_fecAlta->date()));
        p.addDate(QStringLiteral("FechaBaja"), DateTime::fromQDate(m_fecBaja->date()));
        p.addBoolean(QStringLiteral("ConservarConfNomina"), m_chbConfNomina->isChecked());
    }
    p.addString(QStringLiteral("Usuario"), nueva ? txtUsuario()->text().trimmed() : QString());
    // An empty password stays empty and is not passed through cifraClave. For an existing database
    // both user and password are sent empty.
    p.addString(QStringLiteral("Clave"),
                nueva && !txtClave()->text().isEmpty() ? cifraClave(txtClave()->text()) : QString());
    if (nueva) {
        // Rounds to the nearest whole MB, halves upwards: "1536.50" gives 1537. Text that is not a
        // number converts to 0.
        p.addInteger(QStringLiteral("MaxSize"), int(std::lround(m_paramTamanioDB.trimmed().toDouble())));
        p.addBoolean(QStringLiteral("NominaMensual"), m_chbNominaMensual->isChecked());
    }

    VelaParams &d = descripciones();
    if (nueva) {
        d.addString(QStringLiteral("Base de datos"), nombre);
        d.addString(QString::fromUtf8("Ubicación"), ubicacion(nombre));
        if (m_cbBasesDatosBase->count() > 0 && m_cbBasesDatosBase->currentIndex() >= 0) {
            d.addString(QString::fromUtf8("Tamaño"),
                        QStringLiteral("BD origen %1, log %2")
                            .arg(muestraTamanio(m_paramTamanioDB), muestraTamanio(m_paramLog)));
        }
        d.addString(QStringLiteral("Contrataciones anteriores a"), m_fecAlta->text());
        d.addString(QStringLiteral("Baja Empleados desde"), m_fecBaja->text());
        d.addBoolean(QString::fromUtf8("Cambiar a nómina mensual"), m_chbNominaMensual->isChecked());
    } else {
        d.addString(QStringLiteral("Base de datos existente"), nombre);
        d.addString(QString::fromUtf8("Ubicación"), ubicacion(nombre));
    }
}

// Returns true on every path; success or failure reaches the user through the result, exception or
// error dialogs and not through the return value.
bool WizAgregarBaseDatosPresupuestos::ejecutarWizard()
{
    grupoAvance()->show();
    limpiaAvance();
    const VelaParams p = parameterList();
    // An existing database needs no preparation, so registration is its single step.
    if (!paginaVisible(m_baseAnio)) {
        try {
            muestraResultado(paso(QStringLiteral("Agregando base de datos al sistema... "),
                                  [&] { return m_dm.grabaDB_INFO(p.varValues()); }));
        } catch (const std::exception &error) {
            muestraExcepcion(error, false);
        }
        return true;
    }
    const QString nueva = txtBaseDatos()->text().trimmed();
    const QString conexion = construyeConexion();
    bool ok = false;
    try {
        // The && chain is what keeps the order: a step that returns false stops all the later
        // ones, and so an unfinished database is not registered here. Creation and structure come
        // before the data, and shrinking after the transfer and the optimisation. With the special
        // scripts unchecked, their term is true without running a step, so the chain goes on.
        ok =
            paso(QStringLiteral("Creando base de datos... "), [&] { return m_dm.crearBDEmpleados(p); }) &&
            paso(QStringLiteral("Definiendo estructura... "), [&] { return m_dm.crearEstructuraBD(p); }) &&
            (!m_chbEspeciales->isChecked() ||
             paso(QStringLiteral("Scripts especiales... "), [&] { return m_dm.creaEspeciales(p); })) &&
            paso(QStringLiteral("Preparar presupuestos... "), [&] { return m_dm.prepararPresupuestos(p); }) &&
            paso(QString::fromUtf8("Catálogos de presupuestos... "),
                 [&] { return m_dm.catalogosPresupuestos(p); }) &&
            paso(QStringLiteral("Transferencia de empleados... "),
                 [&] { return m_dm.empleadosPresupuestos(p); }) &&
            paso(QStringLiteral("Optimizar base de datos... "),
                 [&] { return m_dm.optimizarPresupuestos(p); }) &&
            paso(QStringLiteral("Compactando base de datos... "),
                 [&] { return m_dm.shrinkDB(conexion, nueva); }) &&
            paso(QStringLiteral("Registrando base de datos en sistema... "),
                 [&] { return m_dm.grabaDB_INFO(p.varValues()); });
    } catch (const std::exception &error) {
        muestraExcepcion(error, true);
        return true;
    }
    if (ok) {
        muestraResultado(true);
    } else {
        dialogoError(windowTitle(), QString::fromUtf8(kWppEliminada).arg(nueva), 0);
    }
    return true;
}

} // namespace cardo
