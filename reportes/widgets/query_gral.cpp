/*
 * Runs a typed SELECT and shows the result in a grid that refuses changes, with a history of
 * executed texts and saving and loading of the text. ejecuta calls corre, which checks the memo
 * with rechazo, copies it to m_sql, refreshes m_query and attaches it to the data source. m_query
 * gets its rows through a callback that sends m_sql to the query service. ejecuta then adds the
 * text to m_lista, where m_activa marks the entry from which the arrow buttons move.
 */
#include "reportes/widgets/query_gral.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kQgTitulo = "Consultas por SQL";
const char *const kQgNoSoportado = "Comando no soportado.";
const char *const kQgSoloSelect = "Script Inválido: Solo puede utilizar un comando SELECT.";
const char *const kQgErrorEjecutar = "Error al ejecutar la consulta.";
const char *const kQgFiltro = "Archivo de SQL|*.SQL|Otros|*.*";

// Whole words that a statement of this screen never holds.
const char *const kQgPalabras[] = {"ADD",     "ALTER",    "CREATE", "DELETE",      "DROP",  "EXEC",
                                   "EXECUTE", "FUNCTION", "INSERT", "RECONFIGURE", "TABLE", "UPDATE"};

QPushButton *qgBoton(QWidget *padre, const char *nombre, const char *texto, const char *hint)
{
    auto *b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

} // namespace

QueryGral::QueryGral(DmReportes &dm, QWidget *parent)
    : BaseGridLectura(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kQgTitulo));
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    m_query.setName(QStringLiteral("cdsQueryGeneral"));
    m_query.setOwnerName(QStringLiteral("dmConsultas"));
    // Reads m_sql when it is called, not when it is installed, so corre must assign the text
    // before refreshing.
    m_query.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ContextoReportes &c = m_dm.contexto();
        // Without a rights function confidential fields are not requested; likewise, without a
        // company function an empty variant is sent.
        const bool confidenciales = c.tieneDerecho && c.tieneDerecho(kDerechoCamposConfidenciales, 1);
        ds.setData(APIClienteConsultas::getSingleton()
                       .getQueryGral(c.empresa ? c.empresa() : OleVariant(), m_sql, confidenciales)
                       .toByteArray());
    };
    // The columns depend on the statement, so the date format is applied to whatever fields the
    // result brings. Fields with a time show only the date.
    m_query.alCrearCampos = [](VelaClientDataSet &ds) {
        for (int i = 0; i < ds.fieldCount(); ++i) {
            Field &f = ds.fieldAt(i);
            if (f.dataType() == FieldType::Date || f.dataType() == FieldType::DateTime) {
                f.setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
            }
        }
    };

    auto *arriba = new QWidget(areaCliente());
    m_memo = new QPlainTextEdit(arriba);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_guarda = qgBoton(arriba, "GuardarSqlBtn", "  Guardar", "Guardar la consulta");
    m_abre = qgBoton(arriba, "AbrirSqlBtn", "     Abrir ", "Abrir una consulta");
    m_nuevo = qgBoton(arriba, "NuevoSqlBtn", "Nuevo SQL", "Ejecutar una nueva consulta");
    m_ejecuta = qgBoton(arriba, "EjecutaBtn", "  Ejecutar", "Ejecutar la consulta");
    m_anterior = qgBoton(arriba, "AnteriorBtn_DevEx", "<", "Anterior");
    m_siguiente = qgBoton(arriba, "SiguienteBtn_DevEx", ">", "Siguiente");
    // There is no history yet; actualizaFlechas enables the arrows once there are entries to move
    // between.
    m_anterior->setEnabled(false);
    m_siguiente->setEnabled(false);
    auto *botones = new QVBoxLayout;
    for (QPushButton *b : {m_guarda, m_abre, m_nuevo, m_ejecuta}) {
        botones->addWidget(b);
    }
    auto *flechas = new QHBoxLayout;
    flechas->addWidget(m_anterior);
    flechas->addWidget(m_siguiente);
    botones->addLayout(flechas);
    botones->addStretch();
    auto *fila = new QHBoxLayout(arriba);
    fila->setContentsMargins(4, 4, 4, 4);
    fila->addWidget(m_memo, 1);
    fila->addLayout(botones);

    auto *abajo = new QWidget(areaCliente());
    // The cast relies on the client area having a vertical box layout. The grid and its group box
    // are taken out of it and placed in the lower half of the splitter.
    auto *layout = static_cast<QVBoxLayout *>(areaCliente()->layout());
    layout->removeWidget(grid()->cajaGrupos());
    layout->removeWidget(grid());
    auto *rejilla = new QVBoxLayout(abajo);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->addWidget(grid()->cajaGrupos());
    rejilla->addWidget(grid());
    auto *divisor = new QSplitter(Qt::Vertical, areaCliente());
    divisor->setObjectName(QStringLiteral("Splitter"));
    divisor->addWidget(arriba);
    divisor->addWidget(abajo);
    // Index 1 is the lower half, so the grid receives the extra height when the window grows.
    divisor->setStretchFactor(1, 1);
    layout->addWidget(divisor);
    grid()->setAgrupamiento(true);

    connect(m_ejecuta, &QPushButton::clicked, this, [this] { ejecuta(); });
    connect(m_nuevo, &QPushButton::clicked, this, [this] { nuevoSQL(); });
    connect(m_guarda, &QPushButton::clicked, this, [this] { guarda(); });
    connect(m_abre, &QPushButton::clicked, this, [this] { abre(); });
    connect(m_anterior, &QPushButton::clicked, this, [this] { anterior(); });
    connect(m_siguiente, &QPushButton::clicked, this, [this] { siguiente(); });
    resize(780, 520);
}

// m_query is a member and is destroyed before the base class, which provides the data source and
// the grid. Detaching it here keeps them from holding a pointer to a destroyed data set.
QueryGral::~QueryGral()
{
    dataSource()->setDataSet(nullptr);
    grid()->setDataSet(nullptr);
}

// Returns the reason for refusing the text, or an empty string when there is none. The first pass
// looks for three capitalized words anywhere in a line, even inside longer ones: "UPDATED" is
// refused but "updated" goes on. The second pass ignores case and compares whole words only.
QString QueryGral::rechazo(const QString &texto)
{
    for (const QString &linea : texto.split(QLatin1Char('\n'))) {
        for (const char *palabra : {"UPDATE", "DELETE", "EXECUTE"}) {
            if (linea.contains(QLatin1String(palabra))) {
                return QString::fromUtf8(kQgNoSoportado);
            }
        }
    }
    const QString mayusculas = texto.trimmed().toUpper();
    // Empty text is not refused here; corre stops on it without a message.
    if (mayusculas.isEmpty()) {
        return QString();
    }
    if (!mayusculas.startsWith(QLatin1String("SELECT"))) {
        return QString::fromUtf8(kQgNoSoportado);
    }
    QString palabras = mayusculas;
    // Everything except ASCII letters and digits becomes a space, and the underscore is no
    // exception: "last_update" splits into LAST and UPDATE and is refused, while "updated" stays
    // one word and passes.
    for (QChar &c : palabras) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))) {
            c = QLatin1Char(' ');
        }
    }
    for (const QString &pieza : palabras.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        for (const char *palabra : kQgPalabras) {
            if (pieza == QLatin1String(palabra)) {
                return QString::fromUtf8(kQgSoloSelect);
            }
        }
    }
    return QString();
}

void QueryGral::conectaDatos()
{
    // The source may already hold m_query after an earlier run, so it is emptied first to make the
    // second call a real change of data set.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&m_query);
}

// Runs the memo's text without adding it to the history. Exceptions are not caught here, unlike in
// ejecuta.
void QueryGral::refrescaDatos()
{
    corre();
}

// False means that nothing was sent: the text was refused, with a message, or was blank, without
// one. A failure while fetching leaves as an exception.
bool QueryGral::corre()
{
    const QString texto = m_memo->toPlainText();
    const QString motivo = rechazo(texto);
    if (!motivo.isEmpty()) {
        dialogoError(windowTitle(), motivo, 0);
        return false;
    }
    if (texto.trimmed().isEmpty()) {
        return false;
    }
    m_sql = texto;
    m_query.refrescar();
    conectaDatos();
    // The count column needs an existing field to attach to, so it waits for the first result that
    // has fields. The flag keeps later runs from adding it again.
    if (!m_sumatoria && m_query.fieldCount() > 0) {
        m_sumatoria = true;
        creaColumnaSumatoria(0, 0, QString(), TipoSumatoria::Registros);
    }
    return true;
}

void QueryGral::ejecuta()
{
    CursorEspera espera;
    try {
        corre();
        // An exception in corre jumps over this line, so a statement that failed that way is not
        // added to the history.
        agregaHistoria();
    } catch (const std::exception &e) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kQgErrorEjecutar), e, 0);
    }
}

QStringList QueryGral::lineasMemo() const
{
    return m_memo->toPlainText().split(QLatin1Char('\n'));
}

// A text already in the list, equal line by line, is not added again and leaves m_activa where it
// was. A new one goes to the end and becomes the active entry, even if an older one was being
// shown.
void QueryGral::agregaHistoria()
{
    const QStringList lineas = lineasMemo();
    for (const QStringList &entrada : m_lista) {
        if (entrada == lineas) {
            return;
        }
    }
    m_lista.push_back(lineas);
    m_activa = int(m_lista.size()) - 1;
    actualizaFlechas();
}

void QueryGral::actualizaFlechas()
{
    if (m_lista.empty()) {
        return;
    }
    // With 3 entries, position 0 enables only the next arrow, 1 enables both and 2 only the
    // previous one.
    m_anterior->setEnabled(m_activa != 0);
    m_siguiente->setEnabled(m_activa != int(m_lista.size()) - 1);
}

// The index must be valid; anterior and siguiente check it before calling. Only the text is
// restored, and the query is not run.
void QueryGral::muestra(int indice)
{
    m_memo->setPlainText(m_lista[std::size_t(indice)].join(QLatin1Char('\n')));
    m_activa = indice;
    actualizaFlechas();
}

void QueryGral::anterior()
{
    if (m_activa - 1 >= 0) {
        muestra(m_activa - 1);
    }
}

void QueryGral::siguiente()
{
    if (m_activa + 1 < int(m_lista.size())) {
        muestra(m_activa + 1);
    }
}

void QueryGral::nuevoSQL()
{
    m_memo->clear();
    // The data set is detached before it is closed, so the data source does not point to it while
    // it closes. The history is kept.
    dataSource()->setDataSet(nullptr);
    m_query.close();
}

void QueryGral::guarda()
{
    QString nombre = QStringLiteral("Query1");
    if (!escogeArchivoGuarda(nombre, QStringLiteral("SQL"), QString::fromLatin1(kQgFiltro))) {
        return;
    }
    try {
        QByteArray bytes = m_memo->toPlainText().toUtf8();
        QFile archivo(nombre);
        // A short write counts as a failure too. The Error is caught just below, so failing to
        // open and failing to write end in the same dialog.
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            archivo.write(bytes) != bytes.size()) {
            throw Error(QStringLiteral("No se pudo escribir el archivo %1").arg(nombre));
        }
    } catch (const Error &e) {
        dialogoError(windowTitle(), e.message(), 0);
    }
}

void QueryGral::abre()
{
    QString nombre;
    if (!escogeArchivoAbre(nombre, QStringLiteral("SQL"), QString::fromLatin1(kQgFiltro))) {
        return;
    }
    QFile archivo(nombre);
    if (!archivo.open(QIODevice::ReadOnly)) {
        dialogoError(windowTitle(), QStringLiteral("No se pudo leer el archivo %1").arg(nombre), 0);
        return;
    }
    // The memo is touched only after the file has opened, so a failure keeps the current text. The
    // bytes are read as UTF-8, the encoding guarda writes.
    m_memo->clear();
    m_memo->setPlainText(QString::fromUtf8(archivo.readAll()));
}

// This and the two methods below refuse every change and leave in mensaje a reason that names the
// window.
bool QueryGral::puedeAgregar(QString &mensaje) const
{
    mensaje = QStringLiteral("No se permite agregar en ") + windowTitle() + QLatin1Char('.');
    return false;
}

bool QueryGral::puedeBorrar(QString &mensaje) const
{
    mensaje = QStringLiteral("No se permite borrar en ") + windowTitle() + QLatin1Char('.');
    return false;
}

bool QueryGral::puedeModificar(QString &mensaje) const
{
    mensaje = QStringLiteral("No se permite modificar en ") + windowTitle() + QLatin1Char('.');
    return false;
}

} // namespace cardo
