/*
 * Drives one wizard in two variants, fixed by m_tipo at construction, that registers a database
 * either created on the server or picked from its list. The page checks come first: for an
 * existing database, revisaParametros records in m_tieneEstructura whether the structure is
 * already there. cargaParametros turns the controls into the parameters for the data module and a
 * readable set of descriptions. ejecutarWizard then combines the new/existing choice with that
 * flag to create, define or just register, so it relies on the checks having run.
 * definirEstructuraBD holds the steps shared by new databases and existing ones without structure.
 */
#include "sistema/widgets/wiz_agregar_base_datos_seleccion.h"

#include "foundation/cifrado.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace cardo {

namespace {

// These texts are kept as UTF-8 bytes and decoded with QString::fromUtf8 where they are used. The
// %1 is filled there with the database name, so adding or removing a placeholder means changing
// the matching arg() call.
const char *const kWasSeleccionar = "Seleccionar una base de datos para continuar.";
const char *const kWasAgregada = "La base de datos '%1' ya se encuentra agregada al sistema.";
const char *const kWasTerminado = "Proceso terminado.";
const char *const kWasConErrores = "Proceso con errores.";
const char *const kWasEliminada =
    "Error al agregar base de datos.\r\nLa base de datos %1 que creó este proceso se eliminó del servidor.";

} // namespace

// The title is chosen from the tipo argument because m_tipo is not initialised until the base
// class has been built. From the body onwards the member holds the same value.
WizAgregarBaseDatosSeleccion::WizAgregarBaseDatosSeleccion(DmSistema &dm, Tipo tipo, QWidget *parent)
    : WizBaseAgregarBaseDatos(dm,
                              tipo == Tipo::Seleccion ? QString::fromUtf8("Agregar BD de tipo Selección")
                                                      : QStringLiteral("Agregar BD de tipo Vuverivadi"),
                              parent)
    , m_tipo(tipo)
{
    if (m_tipo == Tipo::Seleccion) {
        setEncabezado(
            paginaParametros(), QString::fromUtf8("Agregar base de datos de tipo Selección"),
            QString::fromUtf8("Proceso que le permite agregar una base de datos de tipo Selección con la "
                              "opción para crearla o tomando una existente."));
        agregaNuevaBD1(
            QStringLiteral("Cantidad de solicitantes y documentos digitales"),
            QString::fromUtf8("Seleccione los parámetros de cantidad de solicitantes y de documentos "
                              "digitales."),
            QStringLiteral("Solicitantes:"));
    } else {
        setEncabezado(
            paginaParametros(), QStringLiteral("Agregar base de datos de tipo Vuverivadi"),
            QString::fromUtf8("Proceso que permite agregar una base de datos de tipo Vuverivadi con la "
                              "opción para crearla o utilizar una existente."));
        agregaNuevaBD1(
            QStringLiteral("Cantidad de visitantes y documentos digitales"),
            QString::fromUtf8("Seleccione los parámetros de cantidad de visitantes y de documentos "
                              "digitales."),
            QStringLiteral("Vuverivadi:"));
    }
    // Both types share these last pages. The sizing pages serve a new database alone, and
    // revisaParametros shows or hides m_nuevaBD1 and m_nuevaBD2 to match the choice.
    agregaNuevaBD2();
    agregaEstructura();
}

QString WizAgregarBaseDatosSeleccion::textoAdvertencia() const
{
    return m_tipo == Tipo::Seleccion
               ? QString::fromUtf8("Se procederá a preparar la base de datos de tipo Selección de Personal.")
               : QString::fromUtf8("Se procederá a preparar la base de datos de tipo Vuverivadi.");
}

// Checks the first page and decides the route. A new database needs just a valid name; an existing
// one must be selected, not yet registered and of a compatible structure. On success with an
// existing database m_tieneEstructura has been refreshed, which ejecutarWizard depends on.
bool WizAgregarBaseDatosSeleccion::revisaParametros()
{
    const bool nueva = rbBDNueva()->isChecked();
    // Visibility is set before any check can return, so switching between new and existing updates
    // the route even when the page is then rejected.
    setPaginaVisible(m_nuevaBD1, nueva);
    setPaginaVisible(m_nuevaBD2, nueva);
    // m_tieneEstructura is left as it was here. That does no harm because cargaParametros and
    // ejecutarWizard both give the new-database choice precedence over the flag.
    if (nueva) {
        return revisaNombreNuevo(true);
    }
    const QString nombre = cbBasesDatos()->currentText();
    if (cbBasesDatos()->currentIndex() < 0 || nombre.isEmpty()) {
        return advertenciaEnControl(QString::fromUtf8(kWasSeleccionar), cbBasesDatos());
    }
    // Registration is looked up by the database's location, while the structure queries below take
    // its bare name; the two are not interchangeable.
    const QString donde = ubicacion(nombre);
    if (corre([&] { return m_dm.esBaseDatosAgregada(donde); })) {
        return advertenciaEnControl(QString::fromUtf8(kWasAgregada).arg(nombre), cbBasesDatos());
    }
    if (m_tipo == Tipo::Seleccion) {
        if (!corre([&] { return m_dm.noEsBDCardoVisitantes(nombre); })) {
            return advertenciaEnControl(
                QString::fromUtf8("La base de datos seleccionada no puede configurarse.\r\n"
                                  "Tiene definida una estructura diferente a Selección."),
                cbBasesDatos());
        }
        // A negative answer does not reject the database. It means the structure is still to be
        // defined, so ejecutarWizard will go through definirEstructuraBD.
        m_tieneEstructura = corre([&] { return m_dm.esBaseDatosSeleccion(nombre); });
        return true;
    }
    // A visitors database is neither a company's nor a selection one; it has its structure when
    // the server finds the selection or the visitors structure and it is not a selection one.
    if (corre([&] { return m_dm.esBaseDatosEmpleados(nombre) || m_dm.esBaseDatosSeleccion(nombre); })) {
        return advertenciaEnControl(
            QString::fromUtf8("La base de datos seleccionada no puede configurarse.\r\n"
                              "Tiene definida una estructura diferente a Vuverivadi."),
            cbBasesDatos());
    }
    // The query is phrased in the negative, hence the inversion: when it returns true the database
    // has neither structure, the flag becomes false and the structure steps will run.
    m_tieneEstructura = !corre([&] { return m_dm.noEsBDSeleccionVisitantes(nombre); });
    return true;
}

bool WizAgregarBaseDatosSeleccion::revisaPagina(QWidget *pagina)
{
    if (pagina == paginaParametros()) {
        return revisaParametros();
    }
    if (pagina == m_estructura) {
        // The chain stops at the first check that fails, so the registered-code lookup runs only
        // for a code that is already non-empty and without spaces.
        return revisaCodigoVacio() && revisaCodigoSinEspacios() && revisaDescripcion() &&
               revisaCodigoRegistrado();
    }
    return WizBaseAgregarBaseDatos::revisaPagina(pagina);
}

void WizAgregarBaseDatosSeleccion::entraPagina(QWidget *pagina)
{
    WizBaseAgregarBaseDatos::entraPagina(pagina);
    // On pages other than these two the control set for the previous page is dropped, so it does
    // not stay as the parameters control of a page it does not belong to.
    if (pagina != paginaParametros() && pagina != m_estructura) {
        setParametrosControl(nullptr);
    }
    if (pagina == paginaEjecucion()) {
        // Re-entering the execution page starts with cleared progress, so messages from an earlier
        // visit are not mixed with the next run.
        limpiaAvance();
        advertencia()->setText(textoAdvertencia());
    }
}

void WizAgregarBaseDatosSeleccion::cargaParametros()
{
    VelaParams &p = parameterList();
    const bool nueva = rbBDNueva()->isChecked();
    const QString nombre = txtBaseDatos()->text().trimmed();
    // The code is normalised here, so the parameter and the description get the same form: " ab1 "
    // becomes "AB1".
    const QString codigo = txtCodigo()->text().trimmed().toUpper();
    p.addString(QString::fromUtf8("Codigo"), codigo);
    p.addString(QStringLiteral("Descripcion"), txtDescripcion()->text());
    p.addInteger(QStringLiteral("Tipo"), m_tipo == Tipo::Seleccion ? 1 : 2);
    // A new database is always asked for its structure, whatever m_tieneEstructura kept from an
    // existing one examined earlier.
    p.addBoolean(QStringLiteral("DefinirEstructura"), !m_tieneEstructura || nueva);
    p.addBoolean(QStringLiteral("ValoresDefault"), true);
    p.addBoolean(QStringLiteral("NuevaBD"), nueva);
    if (nueva) {
        p.addString(QStringLiteral("NombreBDSQL"), nombre);
        p.addString(QStringLiteral("BaseDatos"), nombre);
        p.addString(QStringLiteral("Usuario"), txtUsuario()->text().trimmed());
        // An empty password is passed as a null string instead of being ciphered, so "no password"
        // remains recognisable as empty.
        p.addString(QStringLiteral("Clave"),
                    txtClave()->text().isEmpty() ? QString() : cifraClave(txtClave()->text()));
        p.addInteger(QStringLiteral("MaxSize"), maxSize());
    } else {
        p.addString(QStringLiteral("NombreBDSQL"), QString());
        p.addString(QStringLiteral("BaseDatos"), cbBasesDatos()->currentText());
        p.addString(QStringLiteral("Ubicacion"), cbBasesDatos()->currentText());
        p.addString(QStringLiteral("Usuario"), QString());
        p.addString(QStringLiteral("Clave"), QString());
    }

    VelaParams &d = descripciones();
    if (nueva) {
        // The sizes are recalculated before tamanio() and log() are read, so the descriptions
        // reflect the current values of the sizing page.
        calculaTamanio();
        d.addString(QStringLiteral("Crear Base Datos nueva"), nombre);
        d.addString(QString::fromUtf8("Ubicación"), m_lblDatoUbicacion->text().trimmed());
        d.addString(QString::fromUtf8("Tamaño de archivo de datos"), tamanio());
        d.addString(QString::fromUtf8("Tamaño de archivo log"), log());
        if (rbSameUser()->isChecked()) {
            d.addBoolean(QStringLiteral("Usuario y clave default"), true);
        } else {
            d.addBoolean(QStringLiteral("Otro usuario/clave acceso"), true);
            d.addString(QStringLiteral("Usuario"), txtUsuario()->text().trimmed());
        }
    } else {
        d.addString(QStringLiteral("Base de Datos existente"), cbBasesDatos()->currentText());
        d.addString(QStringLiteral("Ubicacion"), ubicacion(cbBasesDatos()->currentText()));
        d.addBoolean(QStringLiteral("Usuario y clave default"), rbSameUser()->isChecked());
    }
    d.addString(QString::fromUtf8("Código"), codigo);
    d.addString(QString::fromUtf8("Descripción"), txtDescripcion()->text());
    d.addString(QStringLiteral("Datos iniciales"), QStringLiteral("Valores default"));
}

// Runs the steps that give a database its structure and registers it last, so a failure in an
// earlier step leaves it out of the system. It works on a copy of the parameters taken at the
// start.
void WizAgregarBaseDatosSeleccion::definirEstructuraBD()
{
    const VelaParams p = parameterList();
    const bool nueva = rbBDNueva()->isChecked();
    bool ok = false;
    try {
        // Each && lets the next step run only if the one before returned true: when the initial
        // values fail, neither the dictionary nor the registration is attempted.
        ok = paso(QStringLiteral("Definiendo estructura... "), [&] { return m_dm.crearEstructuraBD(p); }) &&
             paso(QStringLiteral("Valores iniciales... "), [&] { return m_dm.creaInicialesTabla(p); }) &&
             paso(QStringLiteral("Diccionario de datos... "), [&] { return m_dm.creaDiccionarioTabla(p); }) &&
             paso(QStringLiteral("Registrando base de datos en sistema... "),
                  [&] { return m_dm.grabaDB_INFO(p.varValues()); });
    } catch (const std::exception &error) {
        memoPasos()->appendPlainText(QString::fromUtf8(kWasConErrores));
        muestraExcepcion(error, true);
        return;
    }
    if (ok) {
        memoPasos()->appendPlainText(QString::fromUtf8(kWasTerminado));
        muestraResultado(true);
        return;
    }
    memoPasos()->appendPlainText(QString::fromUtf8(kWasConErrores));
    // After a failed step the wizard can only be left: going back, running again and going forward
    // are disabled, and the exit button is enabled explicitly.
    anterior()->setEnabled(false);
    ejecutar()->setEnabled(false);
    siguiente()->setEnabled(false);
    salir()->setEnabled(true);
    if (nueva) {
        dialogoError(windowTitle(), QString::fromUtf8(kWasEliminada).arg(txtBaseDatos()->text().trimmed()),
                     0);
    } else {
        muestraResultado(false);
    }
}

bool WizAgregarBaseDatosSeleccion::ejecutarWizard()
{
    grupoAvance()->show();
    limpiaAvance();
    if (m_tipo == Tipo::Seleccion) {
        advertencia()->setText(textoAdvertencia());
    }
    const VelaParams p = parameterList();
    // The new-database choice is tested first because m_tieneEstructura describes an existing
    // database. Structure is defined only after the creation step succeeds; a failed creation ends
    // with the failure result.
    if (rbBDNueva()->isChecked()) {
        if (paso(QStringLiteral("Creando base de datos... "), [&] { return m_dm.crearBDEmpleados(p); })) {
            definirEstructuraBD();
        } else {
            muestraResultado(false);
        }
    } else if (m_tieneEstructura) {
        // With the structure already present, registration is the whole job and the database's
        // contents are not touched by the structure steps.
        muestraResultado(corre([&] { return m_dm.grabaDB_INFO(p.varValues()); }));
    } else {
        definirEstructuraBD();
    }
    // True is returned on every path, failures included; the outcome is conveyed by
    // muestraResultado and the dialogs, so a caller cannot read success from it.
    return true;
}

} // namespace cardo
