/*
 * Registers an existing company database as type 4, or makes a copy of a registered one through
 * backup and restore and registers the copy. The radio button on the first page selects the mode;
 * it shows or hides the source and new database pages and is read again when parameters are
 * gathered and when the work runs. The source's location is resolved by one helper shared by the
 * page check, the summary and the execution. Backup and restore must both succeed before the
 * optional purges, the shrink and the registration are reached.
 */
#include "sistema/widgets/wiz_agregar_base_datos_pruebas.h"

#include "foundation/cifrado.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"
#include "ui/forms/edicion_comun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace cardo {

namespace {

const char *const kWapCaption = "Agregar Base de Datos de tipo Pruebas";
const char *const kWapSeleccione = "Seleccione una base de datos existente para continuar.";
const char *const kWapAgregada = "La base de datos '%1' ya se encuentra agregada al sistema.";
const char *const kWapNoEmpleados =
    "No se pudo configurar la base de datos para ser utilizada para pruebas ya que la "
    "estructura no es de empleados. Seleccione otra base de datos.";
const char *const kWapOtroServidor =
    "No se puede crear BD de Pruebas.\r\nLa base de datos de pruebas debe crearse en "
    "el mismo servidor de BD de la empresa de Cardo.";
const char *const kWapNombreVacio = "El nombre de la Base de Datos no puede quedar vacío.";

// Makes a SQL string literal: the text is wrapped in single quotes and each quote inside is
// doubled, so Base'1 becomes 'Base''1'. The parameter is copied first because QString::replace
// changes the string in place.
QString wapComillas(const QString &texto)
{
    return QLatin1Char('\'') + QString(texto).replace(u'\'', QStringLiteral("''")) + QLatin1Char('\'');
}

// The box starts checked, so each purge runs unless the user clears it.
QCheckBox *wapCheck(const char *nombre, const QString &texto, QWidget *padre, int y)
{
    auto *check = new QCheckBox(texto, padre);
    check->setObjectName(QString::fromLatin1(nombre));
    check->setGeometry(40, y, 400, 20);
    check->setChecked(true);
    return check;
}

} // namespace

WizAgregarBaseDatosPruebas::WizAgregarBaseDatosPruebas(DmSistema &dm, QWidget *parent)
    : WizBasicoAgregarBaseDatos(dm, QString::fromUtf8(kWapCaption), parent)
{
    setEncabezado(
        paginaParametros(), QStringLiteral("Agregar base de datos de tipo Pruebas"),
        QString::fromUtf8(" Proceso que permite agregar una base de datos de tipo Pruebas desde cero o "
                          "basándose en una existente."));
    agregaEstructura();
    m_crearEmpresa = new QWidget;
    m_crearEmpresa->setObjectName(QStringLiteral("CrearEmpresa"));
    agregaPagina(
        m_crearEmpresa, QString::fromUtf8("Seleccionar base de datos para la operación"),
        QString::fromUtf8("Indique la base de datos existente de tipo Cardo que se usará para crear la "
                          "nueva base de datos."));
    m_cbEmpresas = new QComboBox(m_crearEmpresa);
    m_cbEmpresas->setObjectName(QStringLiteral("cbEmpresas"));
    m_cbEmpresas->setGeometry(150, 20, 360, 22);
    etiquetaDe(QStringLiteral("Base de datos:"), m_cbEmpresas, m_crearEmpresa, 20, 20, 126, 22);
    m_chDepurarBitacoras =
        wapCheck("chDepurarBitacoras", QString::fromUtf8("¿Depurar bitácoras?"), m_crearEmpresa, 60);
    m_chDepurarAsistencia =
        wapCheck("chDepurarAsistencia", QString::fromUtf8("¿Depurar asistencia?"), m_crearEmpresa, 88);
    m_chDepurarDigitales = wapCheck("chDepurarDigitales", QString::fromUtf8("¿Depurar documentos digitales?"),
                                    m_crearEmpresa, 116);
    agregaNuevaBD2();
    // The code keeps its first ten characters once editing ends: "PRUEBAS-2025" becomes
    // "PRUEBAS-20".
    connect(txtCodigo(), &QLineEdit::editingFinished, this,
            [this] { txtCodigo()->setText(txtCodigo()->text().left(10)); });
}

void WizAgregarBaseDatosPruebas::showEvent(QShowEvent *event)
{
    WizBasicoAgregarBaseDatos::showEvent(event);
    // The list of sources is filled on show, before the user can reach the page that holds it, and
    // is filled again on each later show event.
    llenaBasesRegistradas(m_cbEmpresas);
    advertencia()->setText(QString::fromUtf8("Se procederá a preparar la base de datos de tipo Pruebas. "
                                             "Presione Aplicar para iniciar el proceso."));
}

// Checks the first page for either mode. In both, a database whose location is already registered
// is turned down; a new one also needs a free name, and an existing one the company structure.
bool WizAgregarBaseDatosPruebas::revisaParametros()
{
    const bool nueva = rbBDNueva()->isChecked();
    // Set before any check and in both directions, so a user who returns and changes the mode sees
    // the matching pages.
    setPaginaVisible(m_nuevaBD2, nueva);
    setPaginaVisible(m_crearEmpresa, nueva);
    if (nueva) {
        const QString nombre = txtBaseDatos()->text();
        if (nombre.trimmed().isEmpty()) {
            return advertenciaEnControl(QString::fromUtf8(kWapNombreVacio), txtBaseDatos());
        }
        // A restore never lands on a database that the server already holds.
        if (!revisaNombreNuevo(true)) {
            return false;
        }
        // The registration check is separate from the one on the server's names, since it looks
        // for the location among the registered databases. The name is trimmed here as it is in
        // cargaParametros, so the location checked is that of the name finally used.
        const QString donde = ubicacion(nombre.trimmed());
        if (corre([&] { return m_dm.esBaseDatosAgregada(donde); })) {
            return advertenciaEnControl(QString::fromUtf8(kWapAgregada).arg(nombre), txtBaseDatos());
        }
        return true;
    }
    const QString elegida = cbBasesDatos()->currentText();
    if (cbBasesDatos()->currentIndex() < 0 || elegida.isEmpty()) {
        return advertenciaEnControl(QString::fromUtf8(kWapSeleccione), cbBasesDatos());
    }
    const QString donde = ubicacion(elegida);
    if (corre([&] { return m_dm.esBaseDatosAgregada(donde); })) {
        return advertenciaEnControl(QString::fromUtf8(kWapAgregada).arg(elegida), cbBasesDatos());
    }
    // Asked after the registration check, so an already registered database gets that message
    // first. A false from corre also refuses the database.
    if (!corre([&] { return m_dm.esBaseDatosEmpleados(elegida); })) {
        return advertenciaEnControl(QString::fromUtf8(kWapNoEmpleados), cbBasesDatos());
    }
    return true;
}

// Splits at the last point, because the server part may contain points itself: "srv.local.Nomina"
// gives "srv.local" and "Nomina". Without a point the server is left empty and the whole text is
// the database; an empty location leaves both empty. revisaCrearEmpresa relies on these empty
// values to refuse the source.
void WizAgregarBaseDatosPruebas::origen(QString &servidorOrigen, QString &base)
{
    const QString codigo = m_cbEmpresas->currentData().toString();
    QString ubicacionOrigen;
    corre([&] {
        ubicacionOrigen = m_dm.getBDFromDB_INFO(codigo);
        return true;
    });
    const int punto = int(ubicacionOrigen.lastIndexOf(u'.'));
    servidorOrigen = punto < 0 ? QString() : ubicacionOrigen.left(punto);
    base = punto < 0 ? ubicacionOrigen : ubicacionOrigen.mid(punto + 1);
}

bool WizAgregarBaseDatosPruebas::revisaCrearEmpresa()
{
    if (m_cbEmpresas->currentIndex() < 0 || m_cbEmpresas->currentData().toString().isEmpty()) {
        return advertenciaEnControl(QString::fromUtf8(kWapSeleccione), m_cbEmpresas);
    }
    QString servidorOrigen;
    QString base;
    origen(servidorOrigen, base);
    // The backup file is written and restored over a single connection and folder, so the source
    // has to be on the server of the new database. The comparison is exact, including case:
    // "SRV01" and "srv01" count as different servers.
    if (servidorOrigen != servidor() || base.isEmpty()) {
        return advertenciaEnControl(QString::fromUtf8(kWapOtroServidor), m_cbEmpresas);
    }
    return true;
}

bool WizAgregarBaseDatosPruebas::revisaPagina(QWidget *pagina)
{
    if (pagina == paginaParametros()) {
        return revisaParametros();
    }
    if (pagina == m_estructura) {
        // The checks run from left to right and stop at the first failure, so the lookup of a
        // registered code comes once the code and description have passed.
        return revisaCodigoVacio() && revisaCodigoSinEspacios() && revisaDescripcion() &&
               revisaCodigoRegistrado();
    }
    if (pagina == m_crearEmpresa) {
        return revisaCrearEmpresa();
    }
    return WizBasicoAgregarBaseDatos::revisaPagina(pagina);
}

// Gathers the registration parameters, which are the same for both modes, and the descriptions,
// which differ. For a copy, the source and its sizes are read here for the summary and are not
// added to the parameters.
void WizAgregarBaseDatosPruebas::cargaParametros()
{
    setParamInicial(0);
    VelaParams &p = parameterList();
    const bool nueva = rbBDNueva()->isChecked();
    const QString base = nueva ? txtBaseDatos()->text().trimmed() : cbBasesDatos()->currentText();
    const QString codigo = txtCodigo()->text().trimmed().toUpper();
    p.addString(QStringLiteral("BaseDatos"), base);
    // Location and database both carry the bare name; the server is not part of either parameter.
    p.addString(QStringLiteral("Ubicacion"), base);
    p.addString(QStringLiteral("Codigo"), codigo);
    p.addString(QStringLiteral("Descripcion"), txtDescripcion()->text());
    p.addInteger(QStringLiteral("Tipo"), 4);
    p.addString(QStringLiteral("Usuario"), txtUsuario()->text().trimmed());
    p.addString(QStringLiteral("Clave"),
                txtClave()->text().isEmpty() ? QString() : cifraClave(txtClave()->text()));

    VelaParams &d = descripciones();
    if (nueva) {
        QString servidorOrigen;
        QString origenBase;
        // Nothing is kept from the page check, so the source is resolved again from the current
        // selection.
        origen(servidorOrigen, origenBase);
        const QString codigoOrigen = m_cbEmpresas->currentData().toString();
        QString datos;
        QString log;
        corre([&] {
            datos = m_dm.getDBSize(codigoOrigen, origenBase, true);
            log = m_dm.getDataLogSize(codigoOrigen, origenBase, true);
            return true;
        });
        d.addString(QStringLiteral("Base de datos"), base);
        d.addString(QString::fromUtf8("Ubicación"), m_lblDatoUbicacion->text().trimmed());
        d.addString(QString::fromUtf8("Tamaño"),
                    QStringLiteral("BD origen %1 MB, Log: %2 MB").arg(datos, log));
    } else {
        d.addString(QStringLiteral("Base de datos existente"), base);
        d.addString(QString::fromUtf8("Ubicación:"), QStringLiteral("%1.%2").arg(servidor(), base));
    }
    // The summary joins code and description in capitals, as in "PRB1:PRUEBAS NOMINA", while the
    // Descripcion parameter keeps the user's own case.
    d.addString(QStringLiteral("Registro de BD"),
                codigo + QLatin1Char(':') + txtDescripcion()->text().toUpper());
}

// Returns true on every path, even after a failed step; the outcome is shown through
// muestraResultado or muestraExcepcion.
bool WizAgregarBaseDatosPruebas::ejecutarWizard()
{
    grupoAvance()->show();
    limpiaAvance();
    // A local copy of the list, not constant because the copy route adds the registration values
    // to it at the end.
    VelaParams p = parameterList();
    try {
        if (!rbBDNueva()->isChecked()) {
            muestraResultado(paso(QStringLiteral("Registrando base de datos en sistema... "),
                                  [&] { return m_dm.grabaDB_INFO(p.varValues()); }));
            return true;
        }
        const QString nueva = txtBaseDatos()->text().trimmed();
        QString servidorOrigen;
        QString base;
        origen(servidorOrigen, base);
        const QString conexion = construyeConexion();
        // The location built from server and name is the fallback; when the source's code is found
        // in the catalogue, its DB_DATOS replaces it.
        QString datos = servidor() + QLatin1Char('.') + base;
        VelaLookupDataSet &catalogo = m_dm.cdsSistBaseDatos();
        if (catalogo.locate(QStringLiteral("DB_CODIGO"), m_cbEmpresas->currentData().toString())) {
            datos = catalogo.field(QStringLiteral("DB_DATOS")).asString();
        }
        const QString server = servidor();
        const QString usuario = txtUsuario()->text();
        const QString clave = txtClave()->text();
        QString carpeta;
        corre([&] {
            carpeta = m_dm.getPathSQLServer();
            m_dm.getConexion(server, datos, server, usuario, clave);
            return true;
        });
        // No separator is inserted between folder and name, so carpeta has to end with its own.
        // The literal is already quoted and goes unchanged to both backup and restore, which keeps
        // them on the same file. For a copy called Prueba1 the file is Prueba1.bak.
        const QString respaldo = wapComillas(carpeta + nueva + QStringLiteral(".bak"));
        // A failed backup ends the work here, so the restore does not run without the file it
        // reads.
        if (!paso(QStringLiteral("Respaldando base de datos... "),
                  [&] { return m_dm.backupDB(conexion, base, respaldo, QString()); })) {
            muestraResultado(false);
            return true;
        }
        const bool restaurada = paso(QStringLiteral("Restaurando base de datos... "), [&] {
            // This datos hides the outer one and holds a logical file name, not a location. The
            // logical names come from the source because the backup carries them; they are paired
            // with new physical files named after the copy, Prueba1.mdf and Prueba1_log.ldf, since
            // the source's own files are in use on the same server.
            const QString datos = m_dm.getLogicalName(conexion, base, 0);
            const QString log = m_dm.getLogicalName(conexion, base, 1);
            return m_dm.restoreDB(conexion, nueva, respaldo, wapComillas(datos),
                                  wapComillas(carpeta + nueva + QStringLiteral(".mdf")), wapComillas(log),
                                  wapComillas(carpeta + nueva + QStringLiteral("_log.ldf")));
        });
        if (!restaurada) {
            muestraResultado(false);
            return true;
        }
        // The purges act on the restored copy, so they must follow the restore and take the new
        // name; passing base would empty the source. Their results are not tested, and the
        // sequence goes on to the next step.
        if (m_chDepurarBitacoras->isChecked()) {
            paso(QStringLiteral("Depurando bitácora... "),
                 [&] { return m_dm.depurarBitacora(conexion, nueva); });
        }
        if (m_chDepurarAsistencia->isChecked()) {
            paso(QStringLiteral("Depurando asistencia... "),
                 [&] { return m_dm.depurarAsistencia(conexion, nueva); });
        }
        if (m_chDepurarDigitales->isChecked()) {
            paso(QStringLiteral("Depurando documentos digitales... "),
                 [&] { return m_dm.depurarDigitales(conexion, nueva); });
        }
        // Shrinking follows the purges so that the space they free can be given back.
        paso(QStringLiteral("Compactando base de datos... "), [&] { return m_dm.shrinkDB(conexion, nueva); });
        p.addString(QStringLiteral("BaseDatos"), nueva);
        p.addString(QStringLiteral("Ubicacion"), nueva);
        p.addString(QStringLiteral("Codigo"), txtCodigo()->text().trimmed().toUpper());
        p.addString(QStringLiteral("Descripcion"), txtDescripcion()->text());
        p.addInteger(QStringLiteral("Tipo"), 4);
        muestraResultado(paso(QStringLiteral("Registrando base de datos en sistema... "),
                              [&] { return m_dm.grabaDB_INFO(p.varValues()); }));
    } catch (const std::exception &error) {
        muestraExcepcion(error, false);
    }
    return true;
}

} // namespace cardo
