/*
 * Lets the user import an XML or CSV file into a database table, through two wizards over a common
 * base. The base builds the first page, reloads the tables when shown and checks table and file.
 * Each mueve guards forward moves: XML reads the file into m_datos, while CSV loads the table's
 * fields, requires the keys and shows the rows read for approval. m_archivoVerif keeps the last
 * accepted path, so the same file can skip a second check. cargaParametros fills the parameters,
 * and ejecutarWizard sets the import database before launching.
 */
#include "sistema/widgets/wiz_sist_importar_tablas.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/control_tools.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/arrancadores_asistentes.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "process/widgets/muestra_grid_select.h"
#include "sistema/dm_sistema.h"
#include "sistema/widgets/importar_tabla_csv_dialogos.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/vela_key_combo.h"
#include "ui/forms/edicion_comun.h"
#include "ui/search/vela_smart_list_box.h"
#include "ui/search/vela_smart_lists.h"
#include "ui/search/vela_smart_lists_button.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kWitSinTabla = "Debe seleccionar la tabla destino";
const char *const kWitSinArchivo = "Debe especificarse un archivo a importar";
// Follows the path in the question that verificarDeNuevo builds, hence the leading space.
const char *const kWitYaVerificado = " ya fué verificado !";
const char *const kWitVolverVerificar = "Volver a verificar ?";
const char *const kWitNuevo = "Únicamente agregar lo nuevo";
const char *const kWitEncimar = "Encimar registros existentes y agregar lo nuevo";
const char *const kWitSinCampos = "No ha seleccionado campos a importar";
// %1 receives the full list of keys, not just the one found to be missing.
const char *const kWitLlaves = "Los campos llave: %1 deben incluirse en la importación";

// The object name matters as much as the position, because llenaGrupos later finds these labels by
// name.
QLabel *witValor(const char *nombre, QWidget *padre, int x, int y, int ancho)
{
    auto *label = new QLabel(padre);
    label->setObjectName(QString::fromLatin1(nombre));
    label->setGeometry(x, y, ancho, 20);
    return label;
}

} // namespace

// ---- The common part ----

WizSistImportarTablasBase::WizSistImportarTablasBase(DmSistema &dm, ContextoImportarTablas contexto,
                                                     const QString &caption, const QString &extension,
                                                     const QString &filtro, const QString &extensionDialogo,
                                                     QWidget *parent)
    : CxBaseWizard(parent)
    , m_dm(dm)
    , m_contexto(std::move(contexto))
    , m_extension(extension)
    , m_filtroArchivo(filtro)
    , m_extensionDialogo(extensionDialogo)
{
    setWindowTitle(caption);
    setEncabezado(
        paginaParametros(), caption,
        QString::fromUtf8("Proceso que importa el contenido de una tabla de la base de datos desde un "
                          "archivo *.") +
            extension + u'.');
    QWidget *parametros = paginaParametros();
    // The group ends at y 104 (4 + 100). The table combo at 112 and the file group at 146 are
    // placed by hand below it, so a change of height here means moving them too.
    agregaGrupoBaseDatos(parametros, 4);

    m_tabla = new QComboBox(parametros);
    m_tabla->setObjectName(QStringLiteral("TablaDestino"));
    m_tabla->setGeometry(150, 112, 300, 22);
    m_tabla->setMaxVisibleItems(20);
    etiquetaDe(QStringLiteral("Tabla destino:"), m_tabla, parametros, 20, 112, 126, 22);
    setParametrosControl(m_tabla);

    auto *grupoArchivo = new QGroupBox(QStringLiteral("Archivo a importar"), parametros);
    grupoArchivo->setObjectName(QStringLiteral("GrupoArchivo"));
    grupoArchivo->setGeometry(10, 146, 540, 96);
    m_archivo = new QLineEdit(grupoArchivo);
    m_archivo->setObjectName(QStringLiteral("Archivo"));
    m_archivo->setGeometry(140, 26, 350, 22);
    etiquetaDe(QStringLiteral("&Archivo:"), m_archivo, grupoArchivo, 10, 26, 126, 22);
    m_buscar = new QPushButton(QStringLiteral("..."), grupoArchivo);
    m_buscar->setObjectName(QStringLiteral("ArchivoSeek"));
    m_buscar->setToolTip(QString::fromUtf8("Buscar Archivo de Importación"));
    m_buscar->setAutoDefault(false);
    m_buscar->setGeometry(494, 26, 32, 22);

    // Choosing a table proposes a file with its name in the folder of the current path: with
    // "/data/Archivo.csv" and table X the text becomes "/data/X.csv", replacing any file name
    // typed before. An index of -1 means no table, and the path is then left alone.
    connect(m_tabla, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (indice < 0) {
            return;
        }
        const QString carpeta = QFileInfo(m_archivo->text().trimmed()).path();
        m_archivo->setText(QDir(carpeta).filePath(m_tabla->currentText() + u'.' + m_extension));
    });
    connect(m_buscar, &QPushButton::clicked, this, [this] {
        DialogoArchivo dialogo;
        dialogo.titulo = QStringLiteral("Seleccione el Archivo a Importar");
        dialogo.filtro = m_filtroArchivo;
        m_archivo->setText(abreDialogoArchivo(dialogo, m_archivo->text(), m_extensionDialogo));
    });
    resize(600, 520);
}

// Adds a group with three value labels, on rows at y 22, 46 and 70. The values start empty and are
// filled by llenaGrupos, so the same database data can appear on more than one page.
QGroupBox *WizSistImportarTablasBase::agregaGrupoBaseDatos(QWidget *pagina, int y)
{
    auto *grupo = new QGroupBox(QStringLiteral("Base de Datos"), pagina);
    grupo->setObjectName(QStringLiteral("GrupoBaseDatos"));
    grupo->setGeometry(10, y, 540, 100);
    const struct
    {
        const char *etiqueta;
        const char *nombre;
    } filas[] = {{"Código:", "DB_CODIGO"}, {"Descripción:", "DB_DESCRIP"}, {"Tipo:", "DB_TIPO"}};
    int fila = 0;
    for (const auto &f : filas) {
        QLabel *valor = witValor(f.nombre, grupo, 140, 22 + fila * 24, 390);
        etiquetaDe(QString::fromUtf8(f.etiqueta), valor, grupo, 10, 22 + fila * 24, 126, 20);
        ++fila;
    }
    // A group listed here must contain the three named labels, since llenaGrupos looks them up and
    // uses them directly.
    m_gruposBaseDatos.push_back(grupo);
    return grupo;
}

// Reads one column of the current row of cdsSistBaseDatos. A closed dataset, an empty one and an
// unknown column all give an empty string, so callers cannot tell these cases from a blank value.
QString WizSistImportarTablasBase::campoBaseDatos(const char *campo) const
{
    VelaLookupDataSet &bd = m_dm.cdsSistBaseDatos();
    if (!bd.isActive() || bd.isEmpty()) {
        return {};
    }
    const Field *f = bd.findField(QLatin1String(campo));
    return f != nullptr ? f->asString() : QString();
}

// The type is stored as a number and needs the fixed list to become text, so it is worked out once
// before the loop. With no open row all three labels are blanked.
void WizSistImportarTablasBase::llenaGrupos()
{
    VelaLookupDataSet &bd = m_dm.cdsSistBaseDatos();
    const Field *tipo = bd.isActive() && !bd.isEmpty() ? bd.findField(QStringLiteral("DB_TIPO")) : nullptr;
    const QString textoTipo =
        tipo != nullptr ? obtieneElemento(ListasFijas::lfTipoCompanyName, tipo->asInteger()) : QString();
    for (QGroupBox *grupo : m_gruposBaseDatos) {
        // The labels of different groups share the same names, so each search starts from its own
        // group. Starting from the wizard would return a single match and leave the other page
        // unfilled.
        grupo->findChild<QLabel *>(QStringLiteral("DB_CODIGO"))->setText(campoBaseDatos("DB_CODIGO"));
        grupo->findChild<QLabel *>(QStringLiteral("DB_DESCRIP"))->setText(campoBaseDatos("DB_DESCRIP"));
        grupo->findChild<QLabel *>(QStringLiteral("DB_TIPO"))->setText(textoTipo);
    }
}

// Puts the wizard back to its starting state when the program shows it: first page, current
// database data, fresh table list, no table chosen and a default file path.
void WizSistImportarTablasBase::showEvent(QShowEvent *event)
{
    CxBaseWizard::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Going on would throw away what the user has entered.
    if (event->spontaneous()) {
        return;
    }
    wizardControl()->setCurrentWidget(paginaParametros());
    llenaGrupos();
    const QString carpeta = m_contexto.carpetaPrograma.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                 : m_contexto.carpetaPrograma;
    {
        // Filling the emptied combo selects its first entry, which would make the handler
        // connected in the constructor rewrite the file path. The block also covers the return to
        // -1, so the list ends with no table chosen and no signal sent.
        const QSignalBlocker bloqueo(m_tabla);
        m_tabla->clear();
        atrapaError(windowTitle(), [this] {
            const CursorEspera espera;
            QStringList tablas;
            m_dm.getListaTablas(tablas);
            m_tabla->addItems(tablas);
        });
        m_tabla->setCurrentIndex(-1);
    }
    // Gives the path a folder from the start; the table handler keeps that folder and changes only
    // the file name.
    m_archivo->setText(QDir(carpeta).filePath(QStringLiteral("Archivo.") + m_extension));
    m_tabla->setFocus();
}

// Shared by both cargaParametros methods, so the two processes receive the connection data under
// the same keys. A value that campoBaseDatos cannot read goes in as an empty string.
void WizSistImportarTablasBase::agregaDatosBaseDatos()
{
    parameterList().addString(QStringLiteral("BaseDatosUbicacion"), campoBaseDatos("DB_DATOS"));
    parameterList().addString(QStringLiteral("Usuario"), campoBaseDatos("DB_USRNAME"));
    parameterList().addString(QStringLiteral("Password"), campoBaseDatos("DB_PASSWRD"));
}

// Gives only the last part of the path, for the warning texts: "/data/X.csv" yields "X.csv".
QString WizSistImportarTablasBase::nombreArchivo() const
{
    return QFileInfo(m_archivo->text().trimmed()).fileName();
}

// Tests the table, then the path, then the file on disk, and stops at the first failure, so the
// user gets one message tied to the control concerned.
bool WizSistImportarTablasBase::revisaTablaYArchivo()
{
    if (m_tabla->currentIndex() < 0 || m_tabla->currentText().trimmed().isEmpty()) {
        return errorEnControl(QString::fromUtf8(kWitSinTabla), m_tabla);
    }
    const QString ruta = m_archivo->text().trimmed();
    if (ruta.isEmpty()) {
        return errorEnControl(QString::fromUtf8(kWitSinArchivo), m_archivo);
    }
    // isFile is false for a folder as well, so the path of an existing folder is refused like one
    // that does not exist.
    if (!QFileInfo(ruta).isFile()) {
        return errorEnControl(QStringLiteral("El archivo ") + ruta + QStringLiteral(" no existe"), m_archivo);
    }
    return true;
}

// Tells whether the check has to run, not whether it passed. A path that differs from
// m_archivoVerif gives true at once; for the same path the user decides. Clearing m_archivoVerif
// therefore forces the next check, because callers get here with a path already known not to be
// empty.
bool WizSistImportarTablasBase::verificarDeNuevo()
{
    const QString ruta = m_archivo->text().trimmed();
    if (ruta != m_archivoVerif) {
        return true;
    }
    return dialogoConfirma(windowTitle(),
                           QStringLiteral("El archivo ") + ruta + QString::fromUtf8(kWitYaVerificado) +
                               QStringLiteral("\r\n") + QString::fromUtf8(kWitVolverVerificar),
                           0, MsgDlgBtn::mbNo);
}

// ---- XML ----

WizSistImportarTablas::WizSistImportarTablas(DmSistema &dm, ContextoImportarTablas contexto, QWidget *parent)
    : WizSistImportarTablasBase(dm, std::move(contexto), QStringLiteral("Importar tablas desde XML"),
                                QStringLiteral("xml"),
                                QStringLiteral("Documentos (*.XML)|*.XML|Todos los archivos (*.*)|*.*"),
                                QStringLiteral("xml"), parent)
{
    setObjectName(QStringLiteral("WizSistImportarTablas"));
    // The file's group holds only the file here.
    findChild<QGroupBox *>(QStringLiteral("GrupoArchivo"))->resize(540, 62);
    auto *modo = new QGroupBox(QString::fromUtf8("Modo de importación"), paginaParametros());
    modo->setObjectName(QStringLiteral("GrupoModo"));
    // The shortened file group ends at y 208 (146 + 62), which leaves a gap of 8 before this one.
    modo->setGeometry(10, 216, 540, 76);
    m_nuevo = new QRadioButton(QString::fromUtf8(kWitNuevo), modo);
    m_nuevo->setObjectName(QStringLiteral("rbNuevo"));
    m_nuevo->setGeometry(20, 22, 500, 20);
    m_encimar = new QRadioButton(QString::fromUtf8(kWitEncimar), modo);
    m_encimar->setObjectName(QStringLiteral("rbEncimar"));
    m_encimar->setGeometry(20, 46, 500, 20);
    // The two buttons share a parent and exclude each other, so with one checked from the start
    // cargaParametros has to ask only m_encimar.
    m_encimar->setChecked(true);

    // Connected to both the text and the page change, so the warning names the current file
    // whether the path was typed, proposed by the table handler or left as it was.
    const auto advierte = [this] {
        advertencia()->setText(
            QString::fromUtf8(
                "Al aplicar el proceso se reemplazará y/o añadirá la información contenida en el "
                "archivo ") +
            nombreArchivo() + QStringLiteral(" en la base de datos seleccionada. "));
    };
    connect(m_archivo, &QLineEdit::textChanged, this, advierte);
    connect(wizardControl(), &QStackedWidget::currentChanged, this, advierte);
    wizard().setBeforeMove([this](int &destino, bool &canMove) { mueve(destino, canMove); });
}

void WizSistImportarTablas::mueve(int &, bool &canMove)
{
    if (!wizard().adelante() || wizardControl()->currentWidget() != paginaParametros()) {
        return;
    }
    // The order of the tests carries the logic. A new path makes verificarDeNuevo true, so
    // verifica must succeed. For a path already read, a refusal gives false and the move goes on
    // with the rows kept in m_datos.
    canMove = revisaTablaYArchivo() && (!verificarDeNuevo() || verifica());
}

// Reads the file for the chosen table into m_datos, which cargaParametros later sends. The path is
// recorded only after the whole read has worked, so a failed file does not count as verified.
bool WizSistImportarTablas::verifica()
{
    QCoreApplication::processEvents();
    const QString ruta = m_archivo->text().trimmed();
    try {
        const CursorEspera espera;
        // The read goes into a local dataset first, so a failure in leeTablaXml leaves m_datos as
        // it was.
        ClientDataSet leido;
        m_dm.leeTablaXml(ruta, m_tabla->currentText(), leido);
        m_datos.setData(DmProcesos::datosDeDataSet(leido).toByteArray());
    } catch (const Error &error) {
        // The locals of the try block are destroyed before this handler runs, so espera is gone by
        // the time the message appears. Emptying the path makes the next attempt read the file
        // again.
        m_archivoVerif.clear();
        return errorEnControl(error.message(), m_archivo);
    }
    m_archivoVerif = ruta;
    return true;
}

void WizSistImportarTablas::cargaParametros()
{
    // The text of the chosen button doubles as the description of the mode, next to the Encimar
    // flag that carries the same choice as a boolean.
    const QString modo = m_encimar->isChecked() ? m_encimar->text() : m_nuevo->text();
    VelaParams &p = parameterList();
    p.addString(QStringLiteral("Tabla"), m_tabla->currentText());
    p.addString(QStringLiteral("Archivo"), m_archivo->text().trimmed());
    p.addBoolean(QStringLiteral("Encimar"), m_encimar->isChecked());
    p.addString(QStringLiteral("Modo"), modo);
    agregaDatosBaseDatos();
    // While no file has been read m_datos is inactive, and an empty variant goes in so that the
    // entry still exists.
    p.addVariant(QStringLiteral("DatosTabla"),
                 m_datos.isActive() ? DmProcesos::datosDeDataSet(m_datos) : OleVariant());
    VelaParams &d = descripciones();
    d.addString(QString::fromUtf8("Base Datos Código"), campoBaseDatos("DB_CODIGO"));
    d.addString(QString::fromUtf8("Base Datos Descripción"), campoBaseDatos("DB_DESCRIP"));
    // Takes the type from the label because llenaGrupos has already turned the number into text
    // there; campoBaseDatos would return the raw value.
    d.addString(QStringLiteral("Base Datos Tipo"),
                findChild<QLabel *>(QStringLiteral("DB_TIPO")) != nullptr
                    ? findChild<QLabel *>(QStringLiteral("DB_TIPO"))->text()
                    : QString());
    d.addString(QStringLiteral("Tabla destino"), m_tabla->currentText());
    d.addString(QStringLiteral("Archivo a importar"), m_archivo->text().trimmed());
    d.addString(QString::fromUtf8("Modo de importación"), modo);
}

bool WizSistImportarTablas::ejecutarWizard()
{
    if (m_contexto.procesos == nullptr || m_contexto.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    // Has to come before arranca, so that the import database is already set when the process
    // starts.
    m_contexto.procesos->consultas().setBaseDatosImportacion(m_dm.getBaseDatosImportacion());
    return m_contexto.arrancadores->arranca(QStringLiteral("ImportarTablas"), parameterList());
}

// ---- CSV ----

WizSistImportarTablasCSV::WizSistImportarTablasCSV(DmSistema &dm, ContextoImportarTablas contexto,
                                                   QWidget *parent)
    : WizSistImportarTablasBase(dm, std::move(contexto), QStringLiteral("Importar tablas desde CSV"),
                                QStringLiteral("csv"),
                                QStringLiteral("ASCII - Separados por comas (*.csv)|*.csv|Todos (*.*)|*.*"),
                                QStringLiteral("dat"), parent)
{
    setObjectName(QStringLiteral("WizSistImportarTablasCSV"));
    auto *grupoArchivo = findChild<QGroupBox *>(QStringLiteral("GrupoArchivo"));
    // This second row, at y 58, uses the part of the file group that the XML wizard cuts off.
    m_formatoFecha = new VelaKeyCombo(grupoArchivo);
    m_formatoFecha->setObjectName(QStringLiteral("cbFFecha"));
    m_formatoFecha->setListaFija(ListasFijas::lfFormatoImpFecha);
    m_formatoFecha->setGeometry(140, 58, 160, 22);
    m_formatoFecha->setValor(1);
    etiquetaDe(QStringLiteral("Formato F&echas:"), m_formatoFecha, grupoArchivo, 10, 58, 126, 22);

    auto *panel = new QFrame(paginaParametros());
    panel->setObjectName(QStringLiteral("PanelAnimation"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(150, 256, 300, 40);
    auto *linea = new QHBoxLayout(panel);
    auto *avance = new QProgressBar(panel);
    // A range from 0 to 0 makes Qt show a busy indicator without a percentage, which suits a check
    // that reports no progress.
    avance->setRange(0, 0);
    avance->setTextVisible(false);
    avance->setMaximumWidth(100);
    linea->addWidget(avance);
    linea->addWidget(new QLabel(QStringLiteral("Verificando Archivo ..."), panel), 1);
    // The panel is visible only while verifica has the file read.
    panel->hide();
    m_panel = panel;

    m_campos = new QWidget;
    m_campos->setObjectName(QStringLiteral("Campos"));
    agregaPagina(m_campos, QStringLiteral("Campos a Importar"),
                 QStringLiteral("Seleccionar los campos a Importar."));
    agregaGrupoBaseDatos(m_campos, 4);
    m_grupoDisponibles = new QGroupBox(QStringLiteral("Campos tabla:"), m_campos);
    m_grupoDisponibles->setObjectName(QStringLiteral("GrupoCamposTabla"));
    m_grupoDisponibles->setGeometry(10, 110, 240, 250);
    auto *grupoSeleccion = new QGroupBox(QStringLiteral("Campos a importar"), m_campos);
    grupoSeleccion->setObjectName(QStringLiteral("GrupoCamposImportar"));
    grupoSeleccion->setGeometry(290, 110, 220, 250);
    m_disponibles = new VelaSmartListBox(m_grupoDisponibles);
    m_disponibles->setObjectName(QStringLiteral("CamposDisponibles"));
    m_seleccion = new VelaSmartListBox(grupoSeleccion);
    m_seleccion->setObjectName(QStringLiteral("CamposSeleccion"));
    (new QVBoxLayout(m_grupoDisponibles))->addWidget(m_disponibles);
    (new QVBoxLayout(grupoSeleccion))->addWidget(m_seleccion);
    // The buttons created below act through this object, and cargaCampos uses it to choose the key
    // fields without a click.
    m_listas = new VelaSmartLists(this);
    m_listas->borrarAlCopiar = true;
    m_listas->setListas(m_disponibles, m_seleccion);
    const struct
    {
        const char *nombre;
        BotonSmartLists tipo;
        int x;
        int y;
    } botones[] = {{"Escoger", BotonSmartLists::bsEscoger, 256, 200},
                   {"Rechazar", BotonSmartLists::bsRechazar, 256, 236},
                   {"Subir", BotonSmartLists::bsSubir, 516, 200},
                   {"Bajar", BotonSmartLists::bsBajar, 516, 236}};
    for (const auto &b : botones) {
        auto *boton = new VelaSmartListsButton(m_campos);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setTipo(b.tipo);
        boton->setSmartLists(m_listas);
        boton->move(b.x, b.y);
    }

    // These texts depend on the table and file from the first page, so they are set on arrival at
    // the page and not when it is built.
    connect(wizardControl(), &QStackedWidget::currentChanged, this, [this](int indice) {
        QWidget *pagina = wizardControl()->widget(indice);
        if (pagina == m_campos) {
            m_grupoDisponibles->setTitle(QStringLiteral("Campos tabla ") + m_tabla->currentText().toUpper());
        } else if (pagina == paginaEjecucion()) {
            advertencia()->setText(
                QString::fromUtf8(
                    "Al aplicar el proceso se añadirá la información contenida en el archivo ") +
                nombreArchivo() + QStringLiteral(" en la base de datos seleccionada."));
        }
    });
    wizard().setBeforeMove([this](int &destino, bool &canMove) { mueve(destino, canMove); });
}

// The work depends on the page being left. The first page loads the fields, and m_campos requires
// a complete selection before the file is verified. A standard exception from either step is shown
// and stops the move. Backward moves and other pages leave canMove as it came.
void WizSistImportarTablasCSV::mueve(int &, bool &canMove)
{
    if (!wizard().adelante()) {
        return;
    }
    QWidget *actual = wizardControl()->currentWidget();
    if (actual == paginaParametros()) {
        canMove = revisaTablaYArchivo();
        if (canMove) {
            try {
                const CursorEspera espera;
                // Runs on every valid forward move from the first page, so going back and
                // returning rebuilds both lists and the selection starts again from the keys.
                cargaCampos();
            } catch (const std::exception &error) {
                dialogoExcepcion(windowTitle(), QString(), error, 0);
                canMove = false;
            }
        }
        return;
    }
    if (actual != m_campos) {
        return;
    }
    if (m_seleccion->count() == 0) {
        canMove = errorEnControl(QString::fromUtf8(kWitSinCampos), m_disponibles);
        return;
    }
    QStringList elegidos;
    for (int i = 0; i < m_seleccion->count(); ++i) {
        elegidos.append(m_seleccion->item(i)->text());
    }
    // With keys A and B and only "a" selected, A passes because case is ignored, and B stops the
    // move with a message that lists both. A table without keys passes straight through.
    for (const QString &llave : m_llaves) {
        if (!elegidos.contains(llave, Qt::CaseInsensitive)) {
            canMove = errorEnControl(QString::fromUtf8(kWitLlaves).arg(m_llaves.join(QStringLiteral(", "))),
                                     m_disponibles);
            return;
        }
    }
    // False here means that the file was already accepted and the user does not want to repeat the
    // check, so canMove keeps the value it came with.
    if (!verificarDeNuevo()) {
        return;
    }
    try {
        canMove = verifica();
    } catch (const std::exception &error) {
        m_archivoVerif.clear();
        dialogoExcepcion(windowTitle(), QString(), error, 0);
        canMove = false;
    }
}

// Fills the available fields and moves the keys over to the selection. Both queries run before
// anything is cleared, so if one of them throws, the lists and m_llaves keep their previous
// content.
void WizSistImportarTablasCSV::cargaCampos()
{
    const QString ubicacion = campoBaseDatos("DB_DATOS");
    const QString usuario = campoBaseDatos("DB_USRNAME");
    const QString clave = campoBaseDatos("DB_PASSWRD");
    m_dm.getCamposTabla(ubicacion, usuario, clave, m_tabla->currentText());
    m_dm.getCamposLlaveTabla(ubicacion, usuario, clave, m_tabla->currentText());
    m_disponibles->clear();
    m_seleccion->clear();
    m_llaves.clear();
    VelaClientDataSet &campos = m_dm.cdsCamposTabla();
    for (campos.first(); !campos.eof(); campos.next()) {
        m_disponibles->agrega(campos.field(QStringLiteral("NAME")).asString());
    }
    VelaClientDataSet &llaves = m_dm.cdsCamposLlaveTabla();
    for (llaves.first(); !llaves.eof(); llaves.next()) {
        const QString llave = llaves.field(QStringLiteral("COLUMN_NAME")).asString();
        m_llaves.append(llave);
        // MatchFixedString compares the whole text without regard to case, in line with the key
        // test in mueve. A key with no match is not preselected but stays in m_llaves, so mueve
        // still asks for it.
        const QList<QListWidgetItem *> hallados = m_disponibles->findItems(llave, Qt::MatchFixedString);
        if (hallados.isEmpty()) {
            continue;
        }
        // Clears what earlier rounds may have left selected, so this key is the only selected item
        // when escoger runs.
        m_disponibles->clearSelection();
        m_disponibles->setCurrentItem(hallados.front());
        hallados.front()->setSelected(true);
        m_listas->escoger();
    }
    m_listas->refrescaBotones();
}

// Joins the chosen names in list order and puts quotes round those with a space or comma, which
// would otherwise be ambiguous in the result. Fields A, B C and D give A,"B C",D.
QString WizSistImportarTablasCSV::camposTexto() const
{
    QStringList nombres;
    for (int i = 0; i < m_seleccion->count(); ++i) {
        QString nombre = m_seleccion->item(i)->text();
        if (nombre.contains(u' ') || nombre.contains(u',')) {
            nombre = u'"' + nombre + u'"';
        }
        nombres.append(nombre);
    }
    return nombres.join(u',');
}

// Has the file read with the current parameters, shows the rows with errors if there are some, and
// then shows all the rows for approval. The user can refuse in either grid, and only acceptance of
// the second records the path.
bool WizSistImportarTablasCSV::verifica()
{
    if (m_contexto.procesos == nullptr || m_contexto.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    DmProcesos &procesos = *m_contexto.procesos;
    // Cleared before the work starts, so an exception or a refusal further on leaves the file
    // unverified and the next attempt checks it again.
    m_archivoVerif.clear();
    {
        m_panel->show();
        // The read below blocks the event loop, so pending events are handled now to let the panel
        // be painted.
        QCoreApplication::processEvents();
        // Hides the panel however the block is left, even by an exception. The block closes before
        // the grids open, so neither the panel nor the wait cursor remains behind them.
        const auto oculta = qScopeGuard([this] { m_panel->hide(); });
        const CursorEspera espera;
        // Starts from an empty list, so entries from an earlier check do not mix with those that
        // cargaParametros is about to add.
        parameterList() = VelaParams();
        cargaParametros();
        procesos.consultas().setBaseDatosImportacion(m_dm.getBaseDatosImportacion());
        m_contexto.arrancadores->listas().getListaASCII(QStringLiteral("ImportarTablaCSVGetListaASCII"),
                                                        parameterList(), true);
    }
    ClientDataSet &ds = procesos.cdsDataSet();
    bool verificaASCII = true;
    if (procesos.errorCount() > 0) {
        ImportaArchivo::filtraErrores(ds, true);
        // Undoes the error filter at the end of this if block, also after an exception. The second
        // grid needs that, as it works on the same dataset and would otherwise show only the
        // filtered rows.
        const auto quita = qScopeGuard([&ds] { ImportaArchivo::filtraErrores(ds, false); });
        verificaASCII = muestraGridShow(
            ds, [] { return std::unique_ptr<BaseGridShow>(std::make_unique<ImportarTablaCSVGridShow>()); });
    }
    // Reached with true when there were no errors, since the first grid is then skipped.
    if (!verificaASCII) {
        return false;
    }
    // The first grid and the filter may have moved the current row, so the second one starts from
    // the top.
    ds.first();
    const bool verificacion = muestraGridSelectBasico(
        ds, [] { return std::unique_ptr<BasicoGridSelect>(std::make_unique<ImportarTablaCSVGridSelect>()); },
        false);
    if (verificacion) {
        m_archivoVerif = m_archivo->text().trimmed();
    }
    return verificacion;
}

// Also called from verifica, so the check and the import are described by the same entries, with
// the fields in the order of m_seleccion.
void WizSistImportarTablasCSV::cargaParametros()
{
    VelaParams &p = parameterList();
    p.addString(QStringLiteral("Archivo"), m_archivo->text().trimmed());
    p.addString(QStringLiteral("Tabla"), m_tabla->currentText());
    p.addInteger(QStringLiteral("FormatoImpFecha"), m_formatoFecha->valor());
    agregaDatosBaseDatos();
    p.addString(QStringLiteral("Campos"), camposTexto());
    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Tabla destino"), m_tabla->currentText());
    d.addString(QStringLiteral("Archivo a importar"), m_archivo->text().trimmed());
    d.addString(QStringLiteral("Formato fechas"), m_formatoFecha->currentText());
    d.addString(QStringLiteral("Campos"), camposTexto());
}

// Repeats the test made in verifica because the launch uses both pointers itself. The import
// database is set again right before the start, so the process does not depend on what the check
// left behind.
bool WizSistImportarTablasCSV::ejecutarWizard()
{
    if (m_contexto.procesos == nullptr || m_contexto.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    m_contexto.procesos->consultas().setBaseDatosImportacion(m_dm.getBaseDatosImportacion());
    return m_contexto.arrancadores->arranca(QStringLiteral("ImportarTablaCSV"), parameterList(), true);
}

// The stored lambdas hold dm by reference, so it must outlive asistentes. contexto is copied into
// each of them, but the objects its pointers refer to must stay alive as well.
void registraAsistentesImportarTablas(ArrancadoresAsistentes &asistentes, DmSistema &dm,
                                      ContextoImportarTablas contexto)
{
    // A new wizard is built on each launch and destroyed when muestraWizard returns, so no
    // verified path or rows carry over to the next one.
    asistentes.registra(188, [&dm, contexto] {
        WizSistImportarTablas wizard(dm, contexto);
        muestraWizard(wizard);
    });
    asistentes.registra(190, [&dm, contexto] {
        WizSistImportarTablasCSV wizard(dm, contexto);
        muestraWizard(wizard);
    });
}

} // namespace cardo
