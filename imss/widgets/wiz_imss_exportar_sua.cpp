/*
 * Collects what the SUA export needs and starts it: month, employer registration, up to five
 * output files and the options for each group. Two cached values steer the rest: the registration
 * read by leePatron and the even-month flag set by cambioMes. Both must be current before
 * construyeNombres rebuilds the file names, so the handlers call them in that order. habilita
 * follows the two "generate" boxes, wizardBeforeMove checks everything on leaving the parameters
 * page, and cargaParametros then sends the cached values along with the controls' contents.
 */
#include "imss/widgets/wiz_imss_exportar_sua.h"

#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/control_tools.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/exporta_sua.h"
#include "settings/widgets/controles_globales.h"
#include "ui/forms/edicion_comun.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace cardo {

// These numbers tie the file edits and the 140 Bis box to their global settings through
// setNumeroGlobal; changing one ties the control to a different setting.
static const int kGlobalArchivoEmpleados = 65;
static const int kGlobalArchivoMovimientos = 66;
static const int kGlobalArchivoAfiliatorios = 198;
static const int kGlobalArchivoInfonavit = 199;
static const int kGlobalArchivoIncapacidad = 200;
static const int kGlobalLicencia140 = 2081;
static const char *const kSuaCaption = "Exportar a SUA";
static const char *const kSuaFiltro = "Archivos SUA (*.sua)|*.sua|Todos (*.*)|*.*";

// The right-to-left layout puts the box to the right of its text, so the caption reads like the
// labels in front of the edits.
static QCheckBox *suaCheck(const char *nombre, const QString &texto, QWidget *padre, int x, int y, int ancho)
{
    auto *check = new QCheckBox(texto, padre);
    check->setObjectName(QString::fromLatin1(nombre));
    check->setLayoutDirection(Qt::RightToLeft);
    check->setGeometry(x, y, ancho, 20);
    return check;
}

// Builds one file row at height y: caption, edit and browse button. The returned struct only
// points to the widgets; the edit and the button belong to grupo as their Qt parent. The name of
// the button is the edit's with "Buscar" in front.
WizImssExportarSua::ArchivoSua WizImssExportarSua::agregaArchivo(QWidget *grupo, const char *nombre,
                                                                 const QString &etiqueta, int global, int y)
{
    ArchivoSua a;
    a.edit = new QLineEdit(grupo);
    a.edit->setObjectName(QString::fromLatin1(nombre));
    a.edit->setGeometry(206, y, 230, 20);
    setNumeroGlobal(a.edit, global);
    a.etiqueta = etiquetaDe(etiqueta, a.edit, grupo, 4, y, 182, 20);
    a.buscar = new QPushButton(QStringLiteral("..."), grupo);
    a.buscar->setObjectName(QStringLiteral("Buscar") + QString::fromLatin1(nombre));
    // Push buttons in a dialog are auto-default in Qt, so without this Enter in an edit could open
    // the file dialog.
    a.buscar->setAutoDefault(false);
    a.buscar->setGeometry(440, y, 30, 20);
    // The lambda outlives this call, so it copies the edit's pointer; a reference to the local
    // struct would dangle once the method returns.
    QLineEdit *edit = a.edit;
    connect(a.buscar, &QPushButton::clicked, this, [edit] {
        DialogoArchivo dialogo;
        dialogo.filtro = QString::fromLatin1(kSuaFiltro);
        // A save dialog, because the export writes these files and they need not exist yet.
        dialogo.guardar = true;
        // No chosen file leaves the edit as it was.
        if (const std::optional<QString> elegido =
                eligeDialogoArchivo(dialogo, edit->text(), QStringLiteral("sua"))) {
            edit->setText(QDir::toNativeSeparators(*elegido));
        }
    });
    return a;
}

// The order matters: habilita reads nearly all the controls and the three file rows of movements,
// so it can run only after everything is built. The signals are connected after that, so the setup
// does not trigger the handlers.
WizImssExportarSua::WizImssExportarSua(DmIMSS &dm, ArrancaProcesoImss arranca, GlobalesSua globales,
                                       QWidget *parent)
    : BaseCxWizardFiltro(parent)
    , m_dm(dm)
    , m_arranca(std::move(arranca))
    , m_globales(std::move(globales))
{
    setWindowTitle(QString::fromLatin1(kSuaCaption));
    setEncabezado(paginaParametros(), QString::fromLatin1(kSuaCaption),
                  QString::fromUtf8("Indique el mes, el registro patronal y los archivos que se generan."));
    QWidget *pagina = paginaParametros();

    auto *periodo = new QGroupBox(QStringLiteral(" Período "), pagina);
    periodo->setObjectName(QStringLiteral("PeriodoGB"));
    periodo->setGeometry(4, 0, 476, 70);
    m_year = new VelaNumero(periodo);
    m_year->setObjectName(QStringLiteral("Year"));
    m_year->setMascaraNumerica(MascaraNumerica::mnDias);
    m_year->setGeometry(60, 18, 64, 20);
    etiquetaDe(QString::fromUtf8("Añ&o:"), m_year, periodo, 4, 18, 52, 20);
    m_month = new VelaKeyCombo(periodo);
    m_month->setObjectName(QStringLiteral("Month"));
    m_month->setOffset(1);
    m_month->setListaFija(ListasFijas::lfMeses);
    m_month->setGeometry(206, 18, 120, 20);
    etiquetaDe(QStringLiteral("&Mes:"), m_month, periodo, 130, 18, 72, 20);
    m_patron = new VelaKeyLookup(periodo);
    m_patron->setObjectName(QStringLiteral("Patron"));
    m_patron->setWidthLlave(60);
    // The lookup list comes from a function that may be unset; the control then simply gets no
    // dataset, and leePatron makes the same test.
    if (m_dm.contexto().registrosPatronales) {
        m_patron->setLookupDataset(m_dm.contexto().registrosPatronales());
    }
    m_patron->setGeometry(206, 44, 262, 20);
    etiquetaDe(QStringLiteral("Registro &Patronal:"), m_patron, periodo, 2, 44, 200, 20);

    auto *empleados = new QGroupBox(QStringLiteral(" Empleados "), pagina);
    empleados->setObjectName(QStringLiteral("EmpleadosGB"));
    empleados->setGeometry(4, 72, 476, 116);
    m_lEmpleados = suaCheck("lEmpleados", QStringLiteral("G&enerar:"), empleados, 2, 16, 220);
    m_lEmpleados->setChecked(true);
    m_empleados = agregaArchivo(empleados, "ArchivoEmpleados", QStringLiteral("Archi&vo de asegurados:"),
                                kGlobalArchivoEmpleados, 40);
    m_afiliatorios =
        agregaArchivo(empleados, "ArchivoDatosAfiliatorios",
                      QStringLiteral("Archivo de datos afi&liatorios:"), kGlobalArchivoAfiliatorios, 64);
    m_archivoEmpleados = m_empleados.edit;
    m_archivoAfiliatorios = m_afiliatorios.edit;
    m_lBorrarEmpleados =
        suaCheck("lBorrarEmpleados", QStringLiteral("&Borrar en SUA:"), empleados, 2, 90, 220);
    m_lBorrarEmpleados->setToolTip(
        QStringLiteral("Borrar información de asegurados y datos afiliatorios en SUA "
                       "antes de importar"));
    m_lHomoclave = suaCheck("lHomoclave", QString::fromUtf8("Incl&uír Homoclave:"), empleados, 250, 90, 200);
    m_lCuotaFija =
        suaCheck("lCuotaFija", QStringLiteral("Enviar Como Cuota &Fija:"), empleados, 250, 16, 200);
    // Hidden and unticked from the start, yet its state still travels as EnviarCuotaFija.
    m_lCuotaFija->hide();

    auto *movimientos = new QGroupBox(QStringLiteral(" Movimientos "), pagina);
    movimientos->setObjectName(QStringLiteral("MovimientosGB"));
    movimientos->setGeometry(4, 190, 476, 214);
    m_lMovimientos = suaCheck("lMovimientos", QStringLiteral("&Generar:"), movimientos, 2, 16, 220);
    m_lMovimientos->setChecked(true);
    m_movimientos = agregaArchivo(movimientos, "ArchivoMovimientos",
                                  QStringLiteral("Arc&hivo de movimientos:"), kGlobalArchivoMovimientos, 40);
    m_incapacidad =
        agregaArchivo(movimientos, "ArchivoIncapacidad", QStringLiteral("Archivo de incapaci&dades:"),
                      kGlobalArchivoIncapacidad, 64);
    m_infonavit = agregaArchivo(movimientos, "ArchivoInfonavit",
                                QStringLiteral("Archivo de datos INFON&AVIT:"), kGlobalArchivoInfonavit, 88);
    m_archivoMovimientos = m_movimientos.edit;
    m_archivoIncapacidad = m_incapacidad.edit;
    m_archivoInfonavit = m_infonavit.edit;
    m_borrarMovimientos = new VelaKeyCombo(movimientos);
    m_borrarMovimientos->setObjectName(QStringLiteral("VKBorrarMovimientos"));
    m_borrarMovimientos->setListaFija(ListasFijas::lfBorrarMovimSUA);
    m_borrarMovimientos->setGeometry(206, 112, 130, 20);
    m_borrarMovimientos->setToolTip(QString::fromUtf8("Borrar información de movimientos, incapacidades e "
                                                      "INFONAVIT en SUA antes de importar"));
    m_lblBorrarMovimientos =
        etiquetaDe(QStringLiteral("Bo&rrar en SUA:"), m_borrarMovimientos, movimientos, 2, 112, 200, 20);
    m_faltas = new QLineEdit(movimientos);
    m_faltas->setObjectName(QStringLiteral("IncluirFaltasInjustificadas"));
    m_faltas->setReadOnly(true);
    m_faltas->setGeometry(206, 136, 40, 20);
    // For display only: the text goes into the descriptions, but no parameter carries it.
    m_faltas->setText(m_globales.faltasInjustificadas ? QStringLiteral("Si") : QStringLiteral("No"));
    m_lblFaltas =
        etiquetaDe(QStringLiteral("Incluir faltas in&justificadas:"), m_faltas, movimientos, 2, 136, 200, 20);
    m_lEnviarFaltas = suaCheck("lEnviarFaltas", QStringLiteral("Movimien&tos con Fecha de Baja:"),
                               movimientos, 2, 160, 220);
    m_lEnviarFaltas->setChecked(true);
    m_licencia140 =
        suaCheck("ckLicencia140Bis", QStringLiteral("Incluir Licencia 140 Bis:"), movimientos, 2, 184, 220);
    setNumeroGlobal(m_licencia140, kGlobalLicencia140);

    // This group occupies the same rectangle as the SUA group below and is hidden, so only one of
    // them shows. Its controls still count: cargaParametros reads the version and the suspension
    // box from here.
    m_formato = new QGroupBox(QString::fromUtf8(" Aplicación de SUA "), pagina);
    m_formato->setObjectName(QStringLiteral("FormatoSUAGB"));
    m_formato->setGeometry(4, 406, 476, 44);
    m_versionSua = new VelaKeyCombo(m_formato);
    m_versionSua->setObjectName(QStringLiteral("VersionSUA"));
    m_versionSua->setLista({QStringLiteral("0=SUA 2000 Windows"), QStringLiteral("1=SUA 2006 Windows")});
    m_versionSua->setGeometry(206, 16, 160, 20);
    etiquetaDe(QString::fromUtf8("&Versión:"), m_versionSua, m_formato, 2, 16, 200, 20);
    m_lEnviarSusFinBim = suaCheck("lEnviarSusFinBim", QStringLiteral("Suspensiones al &Final del Bimestre:"),
                                  m_formato, 240, 16, 230);
    m_lEnviarSusFinBim->setToolTip(
        QStringLiteral("Exportar suspensiones de crédito con fecha final de bimestre"));
    m_lEnviarSusFinBim->hide();
    m_formato->hide();

    auto *sua = new QGroupBox(QStringLiteral(" SUA "), pagina);
    sua->setObjectName(QStringLiteral("SUAGB"));
    sua->setGeometry(4, 406, 476, 44);
    m_ubicacion = new QLineEdit(sua);
    m_ubicacion->setObjectName(QStringLiteral("UbicacionBaseDatos"));
    m_ubicacion->setReadOnly(true);
    m_ubicacion->setGeometry(206, 16, 262, 20);
    etiquetaDe(QString::fromUtf8("Ubicación de la Base de Datos:"), m_ubicacion, sua, 2, 16, 200, 20);

    setParametrosControl(m_year);
    resize(520, 600);
    habilita();

    // clicked comes from the user's clicks and not from setChecked, so ticking a box from code
    // does not run habilita; that code has to call it itself.
    connect(m_lEmpleados, &QCheckBox::clicked, this, [this] { habilita(); });
    connect(m_lMovimientos, &QCheckBox::clicked, this, [this] { habilita(); });
    // cambioMes goes first because construyeNombres depends on the even-month flag. While
    // showEvent is still filling the controls, m_mostrado holds back the names, which would
    // otherwise mix the new month with an old registration.
    connect(m_month, &VelaKeyCombo::cambio, this, [this] {
        cambioMes();
        if (m_mostrado) {
            construyeNombres();
        }
    });
    connect(m_year, &VelaNumero::editingFinished, this, [this] { construyeNombres(); });
    // The registration number is part of the file names, so it is read again before they are
    // rebuilt.
    connect(m_patron, &VelaKeyLookup::validLookup, this, [this] {
        leePatron();
        construyeNombres();
    });
    wizard().setBeforeMove([this](int &iNewPage, bool &canMove) { wizardBeforeMove(iNewPage, canMove); });
}

WizImssExportarSua::~WizImssExportarSua()
{
    // The edits lose the focus while the dialog is destroyed; their handlers must not run then.
    m_year->disconnect(this);
    // Disconnecting by receiver also removes the lambdas, because they were connected with this
    // wizard as their context object.
    m_patron->disconnect(this);
}

// Loads the active settlement into the controls on each show, then the registration, the month
// flag and last the names, which need all of these. The active values are only read; a different
// month or registration chosen here is not written back to the session.
void WizImssExportarSua::showEvent(QShowEvent *event)
{
    m_mostrado = false;
    BaseCxWizardFiltro::showEvent(event);
    const ActivosIMSS activos = m_dm.activos();
    m_year->setValue(activos.year);
    m_month->setValor(activos.mes);
    m_patron->setLlave(activos.patron);
    leePatron();
    QString carpeta = QDir::toNativeSeparators(m_globales.carpetaSua);
    // Adds the separator only when it is missing: on Windows "C:\SUA" becomes "C:\SUA\" before the
    // file name is appended. An empty folder stays empty, so the edit shows just "SUA.MDB".
    if (!carpeta.isEmpty() && !carpeta.endsWith(QDir::separator())) {
        carpeta += QDir::separator();
    }
    m_ubicacion->setText(carpeta + QStringLiteral("SUA.MDB"));
    // Selects "SUA 2006 Windows"; with this value ValidarCURPvsRFC goes out as false.
    m_versionSua->setValor(1);
    cambioMes();
    advertencia()->setText(
        QString::fromUtf8("Al ejecutar el proceso se generan los archivos que requiere la "
                          "aplicación SUA para realizar el cálculo de los pagos mensuales y "
                          "bimestrales."));
    m_mostrado = true;
    construyeNombres();
}

// Both cached values are cleared first, so a key that is empty or not found leaves them empty
// instead of keeping the previous registration. The later checks, file names and parameters use
// this cache and not the lookup control.
void WizImssExportarSua::leePatron()
{
    m_patronCodigo.clear();
    m_registro.clear();
    VelaLookupDataSet *patrones =
        m_dm.contexto().registrosPatronales ? m_dm.contexto().registrosPatronales() : nullptr;
    const QString codigo = m_patron->llave();
    // locate puts the dataset on the matching record, and the two reads below take their values
    // from that record.
    if (patrones != nullptr && !codigo.isEmpty() && patrones->locate(QStringLiteral("TB_CODIGO"), codigo)) {
        m_patronCodigo = patrones->field(QStringLiteral("TB_CODIGO")).asString();
        m_registro = patrones->field(QStringLiteral("TB_NUMREG")).asString().trimmed();
    }
}

void WizImssExportarSua::cambioMes()
{
    const int mes = m_month->valor();
    // Two-month periods close in the even months: 2 gives true, 1 gives false. The test for mes >
    // 0 keeps a month of 0, which is also divisible by 2, from counting as one.
    m_esBimestral = mes > 0 && mes % 2 == 0;
    // The INFONAVIT file needs both conditions, an even month and movements being generated, so
    // this method runs on a change of either.
    const bool infonavit = m_esBimestral && m_lMovimientos->isChecked();
    m_infonavit.edit->setEnabled(infonavit);
    m_infonavit.etiqueta->setEnabled(infonavit);
    m_infonavit.buscar->setEnabled(infonavit);
}

// Brings the controls in line with the two "generate" boxes. The INFONAVIT row is left out of the
// loop for movements because it also depends on the month; cambioMes sets it.
void WizImssExportarSua::habilita()
{
    const bool empleados = m_lEmpleados->isChecked();
    for (const ArchivoSua *a : {&m_empleados, &m_afiliatorios}) {
        a->edit->setEnabled(empleados);
        a->etiqueta->setEnabled(empleados);
        a->buscar->setEnabled(empleados);
    }
    m_lBorrarEmpleados->setEnabled(empleados);
    m_lHomoclave->setEnabled(empleados);
    m_lCuotaFija->setEnabled(empleados);
    const bool movimientos = m_lMovimientos->isChecked();
    for (const ArchivoSua *a : {&m_movimientos, &m_incapacidad}) {
        a->edit->setEnabled(movimientos);
        a->etiqueta->setEnabled(movimientos);
        a->buscar->setEnabled(movimientos);
    }
    cambioMes();
    m_faltas->setEnabled(movimientos);
    m_lblFaltas->setEnabled(movimientos);
    m_borrarMovimientos->setEnabled(movimientos);
    m_lblBorrarMovimientos->setEnabled(movimientos);
    m_lEnviarFaltas->setEnabled(movimientos);
    m_lEnviarSusFinBim->setEnabled(movimientos);
    // These are defaults and not a memory: each run overwrites both deletion choices, so a click
    // on either "generate" box discards what the user had picked. With borrarEnSua on and both
    // parts ticked, the box is ticked and the combo goes to bsTodo; a part that is not generated
    // gets no deletion.
    m_lBorrarEmpleados->setChecked(empleados && m_globales.borrarEnSua);
    m_borrarMovimientos->setValor(movimientos && m_globales.borrarEnSua ? int(BorrarMovimSUA::bsTodo)
                                                                        : int(BorrarMovimSUA::bsNinguno));
}

// Each name is built from the edit's present text, a short type word, the registration, the month
// and the year. It relies on leePatron and cambioMes having run for the values now shown.
void WizImssExportarSua::construyeNombres()
{
    const int mes = m_month->valor();
    const int year = int(m_year->valorEntero());
    const auto rehace = [&](QLineEdit *edit, const char *tipo) {
        edit->setText(QDir::toNativeSeparators(
            ExportaSua::nombreArchivo(edit->text(), QString::fromLatin1(tipo), m_registro, mes, year)));
    };
    rehace(m_archivoEmpleados, "Aseg");
    rehace(m_archivoAfiliatorios, "Afil");
    rehace(m_archivoMovimientos, "Movtos");
    // In an odd month the INFONAVIT edit keeps its earlier text; it is disabled then and
    // wizardBeforeMove does not check it.
    if (m_esBimestral) {
        rehace(m_archivoInfonavit, "Cred");
    }
    rehace(m_archivoIncapacidad, "Inca");
}

// Returns true only if the file can be written as named: not empty, in an existing folder, and
// either new or approved for replacement. In the other cases the user is taken back to the edit.
bool WizImssExportarSua::revisaArchivo(QLineEdit *edit, const QString &tipo)
{
    const QString archivo = edit->text().trimmed();
    if (archivo.isEmpty()) {
        return errorEnControl(QString::fromUtf8("El Archivo de %1 no puede quedar vacío").arg(tipo), edit);
    }
    const QFileInfo info(QDir::fromNativeSeparators(archivo));
    // Accepts both kinds of separator. On Windows "C:\sua\emp.sua" gives 6 and its folder is
    // checked; a bare "emp.sua" gives -1 and the folder check is skipped.
    const int corte = std::max(archivo.lastIndexOf(QLatin1Char('/')), archivo.lastIndexOf(QDir::separator()));
    if (corte >= 0 && !info.absoluteDir().exists()) {
        return errorEnControl(QStringLiteral("El directorio del archivo de %1 NO existe ").arg(tipo), edit);
    }
    if (info.exists()) {
        const QString pregunta =
            QStringLiteral("El archivo de %1 YA existe\r\n%2\r\n¿ Desea reemplazarlo ?").arg(tipo, archivo);
        if (!dialogoConfirma(windowTitle(), pregunta, 0, MsgDlgBtn::mbNo)) {
            edit->setFocus();
            return false;
        }
    }
    return true;
}

// Checks only a forward move off the parameters page. The checks that need no answer come first
// and the files last, so nobody is asked to confirm a replacement while the selection or the
// registration is still wrong.
void WizImssExportarSua::wizardBeforeMove(int &iNewPage, bool &canMove)
{
    Q_UNUSED(iNewPage);
    if (!canMove || !wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    const bool empleados = m_lEmpleados->isChecked();
    const bool movimientos = m_lMovimientos->isChecked();
    if (!empleados && !movimientos) {
        canMove = errorEnControl(QString::fromUtf8("No está seleccionado para enviar nada"), m_lEmpleados);
        return;
    }
    // Deleting all movements requires deleting the employees too. habilita unticks the employees'
    // box when that part is not generated, so bsTodo is refused in that case as well; the other
    // choices pass.
    if (!m_lBorrarEmpleados->isChecked() && m_borrarMovimientos->valor() == int(BorrarMovimSUA::bsTodo)) {
        canMove = errorEnControl(QString::fromUtf8("Si no se borran empleados, no se pueden borrar todos los "
                                                   "movimientos.\r\nQuedaría incompleto el historial de "
                                                   "movimientos en SUA"),
                                 m_borrarMovimientos);
        return;
    }
    // The registration number names every file: one that would lead out of the chosen folder is
    // refused here, before the process starts or any file is written.
    try {
        ExportaSua::validaNumeroRegistro(m_registro);
    } catch (const Error &error) {
        // The Error is turned into a message at the registration control, so this check refuses
        // the move in the same way as the others.
        canMove = errorEnControl(error.message(), m_patron);
        return;
    }
    // Only files that will be generated are checked, in this order. With both parts ticked,
    // February gives five entries and January four, without INFONAVIT. The pairs hold string
    // literals, so the bare pointers stay valid.
    std::vector<std::pair<QLineEdit *, const char *>> archivos;
    if (empleados) {
        archivos.emplace_back(m_archivoEmpleados, "Empleados");
        archivos.emplace_back(m_archivoAfiliatorios, "Datos Afiliatorios");
    }
    if (movimientos && m_esBimestral) {
        archivos.emplace_back(m_archivoInfonavit, "Infonavit");
    }
    if (movimientos) {
        archivos.emplace_back(m_archivoMovimientos, "Movimientos");
        archivos.emplace_back(m_archivoIncapacidad, "Incapacidades");
    }
    // Stops at the first refusal, so files already approved are asked about again on the next
    // attempt.
    for (const auto &[edit, tipo] : archivos) {
        if (!revisaArchivo(edit, QString::fromLatin1(tipo))) {
            canMove = false;
            return;
        }
    }
}

// Fills two lists: the parameters for the process and a readable summary for the user. The base
// goes first, and the registration comes from the values cached by leePatron.
void WizImssExportarSua::cargaParametros()
{
    BaseCxWizardFiltro::cargaParametros();
    VelaParams &p = parameterList();
    const int year = int(m_year->valorEntero());
    const int mes = m_month->valor();
    p.addString(QStringLiteral("Patron"), m_patronCodigo);
    p.addString(QStringLiteral("NumeroRegistro"), m_registro);
    p.addInteger(QStringLiteral("Year"), year);
    p.addInteger(QStringLiteral("Mes"), mes);
    // All five names travel whatever is ticked; EnviarEmpleados, EnviarMovimientos and EsBimestral
    // tell which of them apply.
    p.addString(QStringLiteral("ArchivoEmpleados"), m_archivoEmpleados->text());
    p.addString(QStringLiteral("ArchivoDatosAfiliatorios"), m_archivoAfiliatorios->text());
    p.addString(QStringLiteral("ArchivoInfonavit"), m_archivoInfonavit->text());
    p.addString(QStringLiteral("ArchivoMovimientos"), m_archivoMovimientos->text());
    p.addString(QStringLiteral("ArchivoIncapacidad"), m_archivoIncapacidad->text());
    p.addBoolean(QStringLiteral("EnviarEmpleados"), m_lEmpleados->isChecked());
    p.addBoolean(QStringLiteral("BorrarEmpleados"), m_lBorrarEmpleados->isChecked());
    p.addBoolean(QStringLiteral("IncluirHomoclave"), m_lHomoclave->isChecked());
    p.addBoolean(QStringLiteral("EnviarCuotaFija"), m_lCuotaFija->isChecked());
    p.addBoolean(QStringLiteral("EnviarMovimientos"), m_lMovimientos->isChecked());
    p.addBoolean(QStringLiteral("IncluirLicencia140"), m_licencia140->isChecked());
    // A negative value from the combo is sent as 0.
    p.addInteger(QStringLiteral("BorrarMovimientos"), qMax(0, m_borrarMovimientos->valor()));
    p.addBoolean(QStringLiteral("EnviarFaltaBaja"), m_lEnviarFaltas->isChecked());
    p.addInteger(QStringLiteral("VersionSUA"), m_versionSua->valor());
    p.addBoolean(QStringLiteral("ValidarCURPvsRFC"), m_versionSua->valor() == 0);
    p.addBoolean(QStringLiteral("SuspenFinBim"), m_lEnviarSusFinBim->isChecked());
    p.addBoolean(QStringLiteral("EsBimestral"), m_esBimestral);

    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Mes"), m_month->currentText());
    d.addInteger(QString::fromUtf8("Año"), year);
    d.addString(QStringLiteral("Registro Patronal"), m_patronCodigo + QStringLiteral(": ") + m_registro);
    d.addString(QString::fromUtf8("Ubicación Base de Datos"), m_ubicacion->text());
    d.addBoolean(QStringLiteral("Generar empleados"), m_lEmpleados->isChecked());
    d.addString(QStringLiteral("Archivo de asegurados"), m_archivoEmpleados->text());
    d.addString(QStringLiteral("Archivo de datos afiliatorios"), m_archivoAfiliatorios->text());
    d.addBoolean(QStringLiteral("Borrar empleados en SUA"), m_lBorrarEmpleados->isChecked());
    d.addBoolean(QString::fromUtf8("Incluír Homoclave"), m_lHomoclave->isChecked());
    d.addBoolean(QStringLiteral("Enviar cuota fija"), m_lCuotaFija->isChecked());
    d.addBoolean(QStringLiteral("Generar movimientos"), m_lMovimientos->isChecked());
    d.addString(QStringLiteral("Archivo de movimientos"), m_archivoMovimientos->text());
    d.addString(QStringLiteral("Archivo de incapacidades"), m_archivoIncapacidad->text());
    // Unlike the parameters, the summary names the INFONAVIT file only in an even month.
    if (m_esBimestral) {
        d.addString(QStringLiteral("Archivo datos INFONAVIT"), m_archivoInfonavit->text());
    }
    d.addString(QStringLiteral("Borrar movimientos en SUA"), m_borrarMovimientos->currentText());
    d.addBoolean(QStringLiteral("Mov. con fecha baja"), m_lEnviarFaltas->isChecked());
    d.addString(QStringLiteral("Incluir faltas injustificadas"), m_faltas->text());
    d.addBoolean(QStringLiteral("Incluir Licencia 140 Bis"), m_licencia140->isChecked());
}

bool WizImssExportarSua::ejecutarWizard()
{
    // Validates again just before the start, because the number ends up in file names. Here the
    // Error is not caught and passes to the caller, and the process is not started.
    ExportaSua::validaNumeroRegistro(m_registro);
    return m_arranca && m_arranca(QStringLiteral("ExportarSUA"), parameterList());
}

} // namespace cardo
