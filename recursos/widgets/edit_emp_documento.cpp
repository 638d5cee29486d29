/*
 * Edits one document record of the employee: two bound text fields plus a stored file that can be
 * loaded, viewed and written to disk. The file's name, extension and content live in DO_NOMBRE,
 * DO_EXT and DO_BLOB, and a non-empty DO_NOMBRE is what counts as having a document. Loading only
 * changes the record in memory, leaving the save to the base form. After each change
 * muestraDocumento rebuilds the labels and button states from the record, so nothing about the
 * document is cached in the form.
 */
#include "recursos/widgets/edit_emp_documento.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/documentos_blob.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/registros_personales.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/tablas/enlaza_controles.h"

#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEmpDocumentoCaption = "Edición de Documentos";
const char *const kEmpDocumentoNinguno = "No hay Ningún Documento Almacenado";
const char *const kEmpDocumentoSustituir = "¿ Desea Sustituir el Documento: %1 por uno Nuevo ?";
const char *const kEmpDocumentoNoGuardado = "El Documento No fué Guardado";
// The filter entries in the order of their numbers (1 to 9).
const char *const kEmpDocumentoFiltros[][2] = {
    {"pdf", "Adobe Acrobat Document (*.pdf)"},
    {"doc", "Word Document (*.doc)"},
    {"docx", "Word Document 2007 (*.docx)"},
    {"txt", "Text File (*.txt)"},
    {"rtf", "Rich Text File (*.rtf)"},
    {"xls", "Excel Document (*.xls)"},
    {"xlsx", "Excel Document 2007 (*.xlsx)"},
    {"htm", "Web Page (*.htm)"},
    {"html", "Web Page (*.html)"},
};
// Texts of 39 characters or more are cut to 35 plus "...", 38 in all. The prefix "Archivo: "
// counts as 9 of them, so a name of 29 characters is shown whole and one of 30 keeps its first 26.
constexpr int kEmpDocumentoNombreCorto = 39;

// Qt separates the filters of a file dialog with ";;". The entries keep the order of the table,
// which filtroExtension numbers from 1.
QString empDocumentoFiltros()
{
    QStringList filtros;
    for (const auto &f : kEmpDocumentoFiltros) {
        filtros.append(QString::fromLatin1(f[1]));
    }
    return filtros.join(QStringLiteral(";;"));
}

} // namespace

EditEmpDocumento::EditEmpDocumento(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditEmpDocumento"));
    setWindowTitle(QString::fromUtf8(kEmpDocumentoCaption));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);

    auto *vertical = new QVBoxLayout(areaEdicion());
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *forma = new QFormLayout();
    vertical->addLayout(forma);
    m_tipo = new VelaDBEdit(areaEdicion());
    m_tipo->setObjectName(QStringLiteral("DO_TIPO"));
    // These are suggestions and not a closed list: the popup shows all three whatever has been
    // typed, and other text can still be entered.
    auto *sugeridos = new QCompleter(
        QStringList{QStringLiteral("CONTRATO"), QStringLiteral("PENSION"), QStringLiteral("OTRO")}, m_tipo);
    sugeridos->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_tipo->setCompleter(sugeridos);
    forma->addRow(QStringLiteral("Tipo:"), m_tipo);
    auto *observa = new VelaDBEdit(areaEdicion());
    observa->setObjectName(QStringLiteral("DO_OBSERVA"));
    forma->addRow(QStringLiteral("Observaciones"), observa);
    // Binding goes by object name, so the names given to these edits must be those of their
    // fields. A new bound control has to be added to this list too.
    m_controles = {m_tipo, observa};

    auto *grupo = new QGroupBox(QStringLiteral("Documento"), areaEdicion());
    auto *g = new QVBoxLayout(grupo);
    m_nombre = new QLabel(grupo);
    m_nombre->setObjectName(QStringLiteral("lblNombre"));
    m_descripcion = new QLabel(grupo);
    m_descripcion->setObjectName(QStringLiteral("lblTipo"));
    g->addWidget(m_nombre);
    g->addWidget(m_descripcion);
    auto *botones = new QHBoxLayout();
    m_leer = new QPushButton(QStringLiteral("Leer de Disco"), grupo);
    m_leer->setObjectName(QStringLiteral("LeerDisco"));
    m_ver = new QPushButton(QStringLiteral("Ver Documento"), grupo);
    m_ver->setObjectName(QStringLiteral("btnVerDocumento"));
    m_grabar = new QPushButton(QStringLiteral("Grabar a Disco"), grupo);
    m_grabar->setObjectName(QStringLiteral("GrabarDisco"));
    for (QPushButton *b : {m_leer, m_ver, m_grabar}) {
        // Inside a dialog Qt makes push buttons auto-default, and Enter could then press one of
        // these instead of the dialog's own button.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    g->addLayout(botones);
    vertical->addWidget(grupo);
    vertical->addStretch(1);
    setFirstControl(m_tipo);
    resize(470, 300);

    connect(m_leer, &QPushButton::clicked, this, enSlot(this, [this] { leeDeDisco(); }));
    connect(m_ver, &QPushButton::clicked, this,
            enSlot(this, [this] { RegistrosPersonales(m_dm).abreDocumentoExpediente(); }));
    connect(m_grabar, &QPushButton::clicked, this, enSlot(this, [this] { grabaADisco(); }));
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        // A null field means that the record as a whole changed. A change of DO_EXT alone isn't
        // listened for, so leeDeDisco repaints by itself once the extension is loaded.
        if (campo == nullptr || campo->fieldName() == QLatin1String("DO_NOMBRE") ||
            campo->fieldName() == QLatin1String("DO_BLOB")) {
            muestraDocumento();
        }
    });
}

void EditEmpDocumento::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsDocumento();
    // The data set is connected before the source gets it, and the controls are bound last, when
    // the source already has a data set to offer.
    ds.conectar();
    dataSource()->setDataSet(&ds);
    enlazaControlesPorNombre(m_controles, dataSource());
}

void EditEmpDocumento::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    muestraDocumento();
}

// Gives the table position of the stored extension plus one, ignoring case and outer spaces: "
// PDF" gives 1 and "xlsx" gives 7. The match is on the whole extension, so "docx" isn't taken for
// "doc". An unlisted extension, or no active data set, gives 0.
int EditEmpDocumento::filtroExtension() const
{
    const ClientDataSet *ds = dataSetEdicion();
    if (ds == nullptr || !ds->isActive()) {
        return 0;
    }
    const QString extension = ds->field(QStringLiteral("DO_EXT")).asString().trimmed().toLower();
    for (int i = 0; i < int(std::size(kEmpDocumentoFiltros)); ++i) {
        if (extension == QLatin1String(kEmpDocumentoFiltros[i][0])) {
            return i + 1;
        }
    }
    return 0;
}

void EditEmpDocumento::muestraDocumento()
{
    const ClientDataSet *ds = dataSetEdicion();
    const QString nombre = ds != nullptr && ds->isActive()
                               ? ds->field(QStringLiteral("DO_NOMBRE")).asString().trimmed()
                               : QString();
    // True only when the data set exists and is active, which is why DO_EXT is read below without
    // another check.
    const bool hay = !nombre.isEmpty();
    QString texto;
    if (hay) {
        texto = QStringLiteral("Archivo: ") + nombre;
        m_nombre->setStyleSheet(QStringLiteral("color: navy;"));
        m_descripcion->setText(descripcionTipoDocumento(ds->field(QStringLiteral("DO_EXT")).asString()));
    } else {
        texto = QString::fromUtf8(kEmpDocumentoNinguno);
        m_nombre->setStyleSheet(QStringLiteral("color: green;"));
        m_descripcion->clear();
    }
    // The tooltip carries the full text, since the label may show it cut.
    m_nombre->setToolTip(texto);
    m_nombre->setText(texto.size() < kEmpDocumentoNombreCorto ? texto
                                                              : texto.left(35) + QStringLiteral("..."));
    // Viewing and writing need a stored document; reading from disk stays enabled because it is
    // how the first one gets in.
    m_ver->setEnabled(hay);
    m_grabar->setEnabled(hay);
}

void EditEmpDocumento::leeDeDisco()
{
    ClientDataSet *ds = dataSetEdicion();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    const QString nombre = ds->field(QStringLiteral("DO_NOMBRE")).asString().trimmed();
    // The question comes only when a document would be replaced; an empty record goes straight to
    // the file choice.
    if (!nombre.isEmpty() &&
        !dialogoConfirma(windowTitle(), QString::fromUtf8(kEmpDocumentoSustituir).arg(nombre), 0,
                         MsgDlgBtn::mbNo)) {
        return;
    }
    const QString archivo = eligeArchivoLectura ? eligeArchivoLectura()
                                                : QFileDialog::getOpenFileName(this, windowTitle(), QString(),
                                                                               empDocumentoFiltros(), nullptr,
                                                                               QFileDialog::ReadOnly);
    if (archivo.isEmpty()) {
        return;
    }
    // The earlier state tells a refusal below how much to undo. From Browse, the edit was opened
    // here and can be cancelled whole; if the user was already editing or inserting, cancelling
    // would lose the other changes, so only the name is put back.
    const DataSetState antes = ds->state();
    if (antes == DataSetState::Browse) {
        ds->edit();
    }
    // Kept untrimmed, unlike the name above, so that a refusal restores exactly what was stored.
    const QString anterior = ds->field(QStringLiteral("DO_NOMBRE")).asString();
    ds->field(QStringLiteral("DO_NOMBRE")).setAsString(QFileInfo(archivo).fileName());
    if (!cargaDocumento(*ds, archivo, QStringLiteral("DO_BLOB"), QStringLiteral("DO_EXT"))) {
        // The file was refused (its box was shown): the record keeps what it had.
        ds->field(QStringLiteral("DO_NOMBRE")).setAsString(anterior);
        if (antes == DataSetState::Browse) {
            ds->cancel();
        }
        muestraDocumento();
        return;
    }
    // The record is tied to the active employee only once the file has been accepted.
    ds->field(QStringLiteral("CB_CODIGO")).setAsInteger(m_dm.empleado());
    muestraDocumento();
}

void EditEmpDocumento::grabaADisco()
{
    ClientDataSet *ds = dataSetEdicion();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    muestraDocumento();
    const int filtro = filtroExtension();
    const QString propuesto = ds->field(QStringLiteral("DO_NOMBRE")).asString();
    QString elegido;
    if (eligeArchivoEscritura) {
        elegido = eligeArchivoEscritura(propuesto, filtro);
    } else {
        // Preselects the filter of the stored extension; the minus one turns the 1 to 9 numbering
        // back into a table index. With 0 no filter is proposed.
        QString seleccionado =
            filtro > 0 ? QString::fromLatin1(kEmpDocumentoFiltros[filtro - 1][1]) : QString();
        elegido = QFileDialog::getSaveFileName(this, windowTitle(), propuesto, empDocumentoFiltros(),
                                               &seleccionado);
    }
    // An empty path means that the choice was cancelled, so it ends without a message.
    if (elegido.isEmpty()) {
        return;
    }
    if (!guardaDocumento(*ds, elegido, QStringLiteral("DO_BLOB"))) {
        dialogoInformacion(QString::fromUtf8(kEmpDocumentoNoGuardado),
                           QString::fromUtf8(kEmpDocumentoNoGuardado), 0);
    }
}

bool EditEmpDocumento::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the key press, so a typed apostrophe doesn't reach the type field.
    // Comparing the text and not the key code makes it hold for any keyboard layout.
    if (watched == m_tipo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->text() == QStringLiteral("'")) {
        return true;
    }
    return BaseEdicion::eventFilter(watched, event);
}

// Qt would drop the connection by itself only in ~QObject, which runs after the base's destructor;
// until then the lambda could still be called and use members of this class.
EditEmpDocumento::~EditEmpDocumento()
{
    // The base lets its data set go after this part is gone: nothing here may hear of it.
    disconnect(dataSource(), nullptr, this, nullptr);
}

} // namespace cardo
