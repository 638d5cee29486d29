/*
 * Shows a checklist of positions and adds the ticked ones to the matrix of a course or a
 * certification. ListaPuestos loads texts into ModeloListaPuestos, which keeps a tick per row and
 * derives each code from its text when first needed. On OK, agrega collects the codes already in
 * the matrix into a CodigosMatriz, a compact hash set, unticks those and saves the rest.
 * muestraListaPuestos is the way in and sets the course and the kind of matrix before the dialog
 * runs, as agrega depends on both.
 */
#include "catalogos/widgets/lista_puestos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/puestos.h"
#include "foundation/field.h"
#include "foundation/short_utf8.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/modal_script.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace cardo {

namespace {

const QString kListaPuestosCaption = QStringLiteral("Lista de Puestos");
const QString kListaPuestosSoloActivos = QString::fromUtf8("Mostrar sólo activos");
const QString kListaPuestosBusqueda = QString::fromUtf8("Búsqueda de puestos");
const QString kListaPuestosNoHay = QStringLiteral("No hay un puesto con esos datos");
const QString kListaPuestosNoHayOtro = QStringLiteral("No hay otro puesto con esos datos");
const QString kListaPuestosIncompleto = QStringLiteral("No se agregaron todos los puestos seleccionados");

// What CodigosMatriz::busca gives for a code it does not hold: this bit, with the free slot
// where the code would go.
constexpr std::uint32_t kCodigosMatrizLibre = 0x80000000u;

// Start value and multiplier of the hash loop. codigosMatrizHash and the ASCII pass of contains
// both use them and must go on giving equal hashes, or contains would miss codes that insert
// stored.
constexpr std::uint64_t kCodigosMatrizBase = 0xCBF29CE484222325ull;
constexpr std::uint64_t kCodigosMatrizPrimo = 0x100000001B3ull;

// FNV-1a over the bytes, then mixed so that codes differing in their last digit spread over the
// low bits that pick the slot as well as the high ones kept in the entry.
std::uint64_t codigosMatrizMezcla(std::uint64_t h)
{
    // A multiplication carries bits only upwards, so each shift first brings the high half down;
    // without it the low bits that pick the slot would depend on little of the code.
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

std::uint64_t codigosMatrizHash(std::string_view utf8)
{
    std::uint64_t h = kCodigosMatrizBase;
    for (const char c : utf8) {
        // The cast keeps a byte above 0x7F from being sign-extended where char is signed, which
        // would disturb the high bits of the hash.
        h = (h ^ std::uint8_t(c)) * kCodigosMatrizPrimo;
    }
    return codigosMatrizMezcla(h);
}

// A code's UTF-8, on the stack for the short ones (every position code); fn is called with it.
template <class Fn> auto conUtf8(QStringView codigo, Fn &&fn)
{
    // The view given to fn points into a local buffer in both branches, so fn must not keep it
    // after it returns.
    const ShortUtf8 corto(codigo);
    if (corto.ok()) {
        return fn(corto.view());
    }
    const QByteArray utf8 = codigo.toUtf8();
    return fn(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

} // namespace

CodigosMatriz::CodigosMatriz(std::initializer_list<QString> codigos)
{
    reserve(qsizetype(codigos.size()));
    for (const QString &codigo : codigos) {
        insert(QStringView(codigo));
    }
}

// Makes room for cuantos codes without a rehash in between. The table size is a power of two, at
// least 16 and at least twice the count: 100 codes go through 16, 32, 64 and 128 to 256. Eight
// bytes per code is only an estimate, and the table never shrinks.
void CodigosMatriz::reserve(qsizetype cuantos)
{
    m_inicios.reserve(std::size_t(cuantos));
    m_bytes.reserve(std::size_t(cuantos) * 8);
    std::size_t tamano = 16;
    while (tamano < std::size_t(cuantos) * 2) {
        tamano *= 2;
    }
    if (tamano > m_tabla.size()) {
        rehace(tamano);
    }
}

// Gives the number of the code, or the free bit with the slot where it would go. The search walks
// on from the slot picked by the low bits and wraps at the end: with 16 slots, 15 is followed by
// 0. It ends because insert and reserve leave at least half the slots empty.
std::uint32_t CodigosMatriz::busca(std::string_view utf8, std::uint64_t hash) const
{
    // Without a table there is no slot to give; insert makes one before it searches, so it never
    // writes to this answer.
    if (m_tabla.empty()) {
        return kCodigosMatrizLibre;
    }
    // An entry holds the hash's high half beside the code's number plus one: only a code with
    // the same half has its bytes compared.
    const std::uint64_t alto = hash & 0xFFFFFFFF00000000ull;
    const std::size_t mascara = m_tabla.size() - 1;
    for (std::size_t i = std::size_t(hash) & mascara;; i = (i + 1) & mascara) {
        const std::uint64_t e = m_tabla[i];
        // Zero marks an empty slot, which is why entries store the number plus one: code 0 is
        // stored as 1.
        if (e == 0) {
            return std::uint32_t(i) | kCodigosMatrizLibre;
        }
        if ((e & 0xFFFFFFFF00000000ull) != alto) {
            continue;
        }
        const auto n = std::uint32_t(e) - 1;
        const std::uint32_t inicio = m_inicios[n];
        // A code ends where the next one starts, and the last one at the end of the bytes, so no
        // lengths are stored.
        const std::uint32_t fin = n + 1 < m_inicios.size() ? m_inicios[n + 1] : std::uint32_t(m_bytes.size());
        if (fin - inicio == utf8.size() &&
            std::memcmp(m_bytes.data() + inicio, utf8.data(), utf8.size()) == 0) {
            return n;
        }
    }
}

// Builds the slots again for a new size, which must be a power of two and larger than the number
// of codes, or the search for a free slot would not end. The codes keep their numbers, as only the
// table changes.
void CodigosMatriz::rehace(std::size_t tamano)
{
    m_tabla.assign(tamano, 0);
    const std::size_t mascara = tamano - 1;
    for (std::size_t n = 0; n < m_inicios.size(); ++n) {
        const std::uint32_t fin = n + 1 < m_inicios.size() ? m_inicios[n + 1] : std::uint32_t(m_bytes.size());
        // An entry keeps just the high half of the hash while the slot needs the low bits, so the
        // hash is computed again from the bytes. The stored codes are all different, so none is
        // compared.
        const std::uint64_t hash =
            codigosMatrizHash(std::string_view(m_bytes.data() + m_inicios[n], fin - m_inicios[n]));
        std::size_t i = std::size_t(hash) & mascara;
        while (m_tabla[i] != 0) {
            i = (i + 1) & mascara;
        }
        m_tabla[i] = (hash & 0xFFFFFFFF00000000ull) | std::uint64_t(n + 1);
    }
}

bool CodigosMatriz::insert(std::string_view utf8)
{
    // The table stays at most half full: 16 slots hold 8 codes and the ninth doubles them to 32.
    // Growing has to come before busca, because a slot found in the old table would mean nothing
    // in the new one. An empty set starts here with 16 slots.
    if ((m_inicios.size() + 1) * 2 > m_tabla.size()) {
        rehace(std::max<std::size_t>(16, m_tabla.size() * 2));
    }
    const std::uint64_t hash = codigosMatrizHash(utf8);
    const std::uint32_t donde = busca(utf8, hash);
    if ((donde & kCodigosMatrizLibre) == 0) {
        return false; // already there
    }
    // The entry takes the number the code is about to get, and its start is the length of the
    // bytes before they are appended, so these three steps must keep their order.
    m_tabla[donde & ~kCodigosMatrizLibre] =
        (hash & 0xFFFFFFFF00000000ull) | std::uint64_t(m_inicios.size() + 1);
    m_inicios.push_back(std::uint32_t(m_bytes.size()));
    m_bytes.append(utf8);
    return true;
}

bool CodigosMatriz::insert(QStringView codigo)
{
    return conUtf8(codigo, [this](std::string_view utf8) { return insert(utf8); });
}

bool CodigosMatriz::contains(QStringView codigo) const
{
    // An ASCII code (nearly every one) is its own UTF-8: copied and hashed in one pass.
    constexpr qsizetype kCorto = 32;
    // At most 32 UTF-16 units are tried on the stack. The first one outside ASCII abandons the
    // attempt, and the code is converted and hashed from the beginning below.
    if (codigo.size() <= kCorto) {
        char ascii[kCorto];
        std::uint64_t h = kCodigosMatrizBase;
        qsizetype n = 0;
        for (; n < codigo.size(); ++n) {
            const char16_t u = codigo[n].unicode();
            if (u >= 0x80) {
                break;
            }
            ascii[n] = char(u);
            // Below 0x80 the unit equals its single UTF-8 byte, so the hash comes out the same as
            // in codigosMatrizHash.
            h = (h ^ u) * kCodigosMatrizPrimo;
        }
        if (n == codigo.size()) {
            return (busca(std::string_view(ascii, std::size_t(n)), codigosMatrizMezcla(h)) & 0x80000000u) ==
                   0;
        }
    }
    return conUtf8(codigo, [this](std::string_view utf8) {
        return (busca(utf8, codigosMatrizHash(utf8)) & kCodigosMatrizLibre) == 0;
    });
}

// The code is what stands before the first equals sign, without blanks around it: "A01 = Uno =
// Dos" gives "A01". A text without the sign is taken whole, and one that begins with it gives an
// empty code.
QString codigoDePuesto(QStringView texto)
{
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    return (igual < 0 ? texto : texto.left(igual)).trimmed().toString();
}

// Keeps the order of the first appearances and drops empty codes, codes in the matrix and repeated
// ones: A, B, A and an empty one, with B in the matrix, give just A.
QStringList codigosPorAgregar(const QStringList &codigos, const CodigosMatriz &enMatriz)
{
    QStringList nuevos;
    nuevos.reserve(codigos.size());
    CodigosMatriz vistos;
    for (const QString &codigo : codigos) {
        // The insert into vistos comes last because it changes the set; it is reached only by
        // codes that would be added.
        if (!codigo.isEmpty() && !enMatriz.contains(codigo) && vistos.insert(QStringView(codigo))) {
            nuevos.append(codigo);
        }
    }
    return nuevos;
}

// The same selection starting from the list's texts instead of codes.
QStringList puestosPorAgregar(const QStringList &marcados, const CodigosMatriz &enMatriz)
{
    QStringList codigos;
    codigos.reserve(marcados.size());
    for (const QString &texto : marcados) {
        codigos.append(codigoDePuesto(texto));
    }
    return codigosPorAgregar(codigos, enMatriz);
}

// A matrix that is not open gives an empty set, so every position counts as new; agrega therefore
// connects it first.
CodigosMatriz puestosDeMatriz(ClientDataSet &matriz)
{
    CodigosMatriz codigos;
    if (!matriz.isActive()) {
        return codigos;
    }
    // Read by row, without moving the cursor: a move would reload the nested rows of each entry.
    const Field &puesto = matriz.field(QStringLiteral("PU_CODIGO"));
    const int filas = matriz.recordCount();
    codigos.reserve(filas);
    // A stretch of rows at a time, read in one pass.
    constexpr int kTramo = 256;
    std::vector<CellView> celdas;
    // The last stretch is cut to what remains: 600 rows are read as 256, 256 and 88.
    for (int desde = 0; desde < filas; desde += kTramo) {
        puesto.cellsFrom(desde, std::min(kTramo, filas - desde), celdas);
        for (const CellView &celda : celdas) {
            // A code stored without blanks around it is its stored text as it is.
            const std::string_view bytes = celda.rawBytes();
            // Blanks are removed here as in codigoDePuesto, or a padded code in the matrix would
            // not match the list's. Where char is signed, a byte above 0x7F compares lower than a
            // blank and merely sends the code down the slower branch.
            if (!bytes.empty() && bytes.front() > ' ' && bytes.back() > ' ') {
                codigos.insert(bytes);
            } else {
                codigos.insert(QStringView(celda.asString().trimmed()));
            }
        }
    }
    return codigos;
}

int ModeloListaPuestos::rowCount(const QModelIndex &parent) const
{
    // The list is flat: its rows hang from the invalid root index, and a row has no children of
    // its own.
    return parent.isValid() ? 0 : int(m_textos.size());
}

QVariant ModeloListaPuestos::data(const QModelIndex &index, int role) const
{
    // An index left over from a longer list, or one with a parent, gets an empty value instead of
    // reaching past the end of the ticks.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_textos.texto(index.row()).toString();
    case Qt::CheckStateRole:
        return marcado(index.row()) ? Qt::Checked : Qt::Unchecked;
    case kCodigoRole:
        return codigos().at(index.row());
    default:
        return {};
    }
}

// Only the tick can be changed. A partly checked value counts as unticked, and setting the tick a
// row already has succeeds without a signal.
bool ModeloListaPuestos::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return false;
    }
    const char marca = value.toInt() == Qt::Checked ? 1 : 0;
    if (m_marcas[std::size_t(index.row())] != marca) {
        m_marcas[std::size_t(index.row())] = marca;
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

Qt::ItemFlags ModeloListaPuestos::flags(const QModelIndex &index) const
{
    // Without the user-checkable flag the view would show the ticks but not let the user change
    // them.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                           : Qt::NoItemFlags;
}

// Replaces the whole list and clears every tick. The ticks get exactly one entry per text, which
// the other methods rely on when they use a row number in both.
void ModeloListaPuestos::llena(TextosPuestos textos)
{
    beginResetModel();
    m_textos = std::move(textos);
    // Needed because codigos only compares sizes to see whether it is up to date: a new list of
    // the same length would otherwise keep the codes of the old one.
    m_codigos.clear();
    m_marcas.assign(std::size_t(m_textos.size()), 0);
    endResetModel();
}

// The codes are worked out for all rows at the first request and kept until llena. The reference
// stays good only until then.
const QStringList &ModeloListaPuestos::codigos() const
{
    if (m_codigos.size() != m_textos.size()) {
        m_codigos.clear();
        m_codigos.reserve(m_textos.size());
        for (qsizetype i = 0; i < m_textos.size(); ++i) {
            m_codigos.append(codigoDePuesto(m_textos.texto(i)));
        }
    }
    return m_codigos;
}

void ModeloListaPuestos::marcaTodos(bool marca)
{
    // An empty list has no first and last row to name in the signal.
    if (m_marcas.empty()) {
        return;
    }
    std::fill(m_marcas.begin(), m_marcas.end(), marca ? 1 : 0);
    emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
}

QStringList ModeloListaPuestos::codigosMarcados() const
{
    const QStringList &todos = codigos();
    QStringList marcados;
    for (std::size_t i = 0; i < m_marcas.size(); ++i) {
        if (m_marcas[i] != 0) {
            marcados.append(todos.at(qsizetype(i)));
        }
    }
    return marcados;
}

// Unticks the rows whose code is empty or already in the matrix. One signal covers the stretch
// from the first to the last changed row, so changes in rows 2, 5 and 9 are announced as 2 to 9,
// untouched ones included.
void ModeloListaPuestos::quitaMarcas(const CodigosMatriz &enMatriz)
{
    const QStringList &todos = codigos();
    int primera = -1;
    int ultima = -1;
    for (std::size_t i = 0; i < m_marcas.size(); ++i) {
        const QString &codigo = todos.at(qsizetype(i));
        if (m_marcas[i] != 0 && (codigo.isEmpty() || enMatriz.contains(codigo))) {
            m_marcas[i] = 0;
            primera = primera < 0 ? int(i) : primera;
            ultima = int(i);
        }
    }
    if (primera >= 0) {
        emit dataChanged(index(primera), index(ultima), {Qt::CheckStateRole});
    }
}

// Does the work of quitaMarcas and gathers the codes still to be added in the same pass, in list
// order. Two ticked rows with one new code both keep their tick, but the code is returned once.
QStringList ModeloListaPuestos::quitaMarcasYDaNuevos(const CodigosMatriz &enMatriz)
{
    const QStringList &todos = codigos();
    QStringList nuevos;
    CodigosMatriz vistos;
    int primera = -1;
    int ultima = -1;
    for (std::size_t i = 0; i < m_marcas.size(); ++i) {
        if (m_marcas[i] == 0) {
            continue;
        }
        const QString &codigo = todos.at(qsizetype(i));
        if (codigo.isEmpty() || enMatriz.contains(codigo)) {
            m_marcas[i] = 0;
            primera = primera < 0 ? int(i) : primera;
            ultima = int(i);
        } else if (vistos.insert(QStringView(codigo))) {
            nuevos.append(codigo);
        }
    }
    if (primera >= 0) {
        emit dataChanged(index(primera), index(ultima), {Qt::CheckStateRole});
    }
    return nuevos;
}

ListaPuestos::ListaPuestos(DmCatalogos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("ListaPuestos"));
    setWindowTitle(kListaPuestosCaption);
    auto *caja = new QVBoxLayout(areaCliente());
    auto *arriba = new QHBoxLayout;
    m_soloActivos = new QCheckBox(kListaPuestosSoloActivos, areaCliente());
    m_soloActivos->setObjectName(QStringLiteral("SoloActivos"));
    m_prender = new QPushButton(QStringLiteral("Prender Todos"), areaCliente());
    m_prender->setObjectName(QStringLiteral("PrenderTodos"));
    m_prender->setToolTip(QStringLiteral("Seleccionar  todas las opciones"));
    m_apagar = new QPushButton(QStringLiteral("Apagar Todos"), areaCliente());
    m_apagar->setObjectName(QStringLiteral("ApagarTodos"));
    m_apagar->setToolTip(QStringLiteral("Deseleccionar todas las opciones"));
    arriba->addWidget(m_soloActivos);
    arriba->addStretch(1);
    arriba->addWidget(m_prender);
    arriba->addWidget(m_apagar);
    caja->addLayout(arriba);
    m_modelo = new ModeloListaPuestos(this);
    m_lista = new QListView(areaCliente());
    m_lista->setObjectName(QStringLiteral("Lista"));
    // Lets the view measure one row and use that height for all, which matters with a long list.
    m_lista->setUniformItemSizes(true);
    m_lista->setModel(m_modelo);
    caja->addWidget(m_lista, 1);
    auto *abajo = new QHBoxLayout;
    auto *etiqueta = new QLabel(QStringLiteral("Busca:"), areaCliente());
    m_busca = new QLineEdit(areaCliente());
    m_busca->setObjectName(QStringLiteral("Busca"));
    etiqueta->setBuddy(m_busca);
    m_buscar = new QPushButton(QStringLiteral("Buscar"), areaCliente());
    m_buscar->setObjectName(QStringLiteral("Buscar"));
    m_buscar->setAutoDefault(false);
    abajo->addWidget(etiqueta);
    abajo->addWidget(m_busca, 1);
    abajo->addWidget(m_buscar);
    caja->addLayout(abajo);
    for (QPushButton *b : {m_prender, m_apagar}) {
        // These buttons, like the search one, must not become the dialog's automatic default, or
        // Enter could press them.
        b->setAutoDefault(false);
    }
    connect(m_soloActivos, &QCheckBox::toggled, this, enSlot(this, [this] { llena(); }));
    connect(m_prender, &QPushButton::clicked, this, [this] { marcaTodos(true); });
    connect(m_apagar, &QPushButton::clicked, this, [this] { marcaTodos(false); });
    connect(m_buscar, &QPushButton::clicked, this, [this] { buscaSiguiente(); });
    connect(m_busca, &QLineEdit::returnPressed, this, [this] { buscaSiguiente(); });
    resize(420, 480);
}

// Each showing begins with active positions only, no ticks and the search at the top, loaded
// before the base class handles the event.
void ListaPuestos::showEvent(QShowEvent *event)
{
    m_buscado.clear();
    m_siguiente = 0;
    m_ultimo = -1;
    // Checking the box loads the list through its toggled signal, but a box already checked sends
    // none, so in that case llena is called directly. Either way the list is loaded once.
    if (m_soloActivos->isChecked()) {
        atrapaError(windowTitle(), [this] { llena(); });
    } else {
        m_soloActivos->setChecked(true);
    }
    VelaDlgModal::showEvent(event);
}

// F3 repeats the search wherever the focus is, provided the focused control lets the key through.
void ListaPuestos::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3) {
        buscaSiguiente();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

bool ListaPuestos::enterEsDelControl(const QWidget *widget) const
{
    // Enter in the search box belongs to the box, whose returnPressed starts the search.
    return widget == m_busca || VelaDlgModal::enterEsDelControl(widget);
}

void ListaPuestos::llena()
{
    const CursorEspera espera;
    llenaCon(PuestosCatalogos::textosListaPuestos(m_dm, m_soloActivos->isChecked()));
}

// The search positions are row numbers of the previous list and would point to other positions in
// the new one. The ticks are lost as well.
void ListaPuestos::llenaCon(TextosPuestos puestos)
{
    m_modelo->llena(std::move(puestos));
    m_siguiente = 0;
    m_ultimo = -1;
}

void ListaPuestos::marcaTodos(bool marca)
{
    m_modelo->marcaTodos(marca);
}

// Finds the next row containing the text, in its code or elsewhere, ignoring case. With matches in
// rows 3 and 7, the first call selects 3, the second 7, the third reports that there is no other,
// and the fourth starts again at 3.
void ListaPuestos::buscaSiguiente()
{
    const QString texto = m_busca->text().toUpper();
    // Another text starts from the top; the same one goes on after the row found last.
    if (texto != m_buscado) {
        m_buscado = texto;
        m_siguiente = 0;
        m_ultimo = -1;
    }
    int hallado = -1;
    // A blank text would match nearly every row, so it is treated as not found.
    if (!texto.trimmed().isEmpty()) {
        for (int i = m_siguiente; i < m_modelo->rowCount(); ++i) {
            if (m_modelo->texto(i).toString().toUpper().contains(texto)) {
                hallado = i;
                break;
            }
        }
    }
    if (hallado >= 0) {
        const QModelIndex indice = m_modelo->index(hallado);
        m_lista->setCurrentIndex(indice);
        m_lista->scrollTo(indice);
        m_siguiente = hallado + 1;
        m_ultimo = hallado;
        return;
    }
    m_lista->clearSelection();
    m_lista->setCurrentIndex(QModelIndex());
    // m_ultimo tells whether this text was found before, which chooses between "no other" and
    // "none".
    dialogoInformacion(kListaPuestosBusqueda, m_ultimo >= 0 ? kListaPuestosNoHayOtro : kListaPuestosNoHay, 0);
    m_busca->setFocus(Qt::OtherFocusReason);
    m_busca->selectAll();
    m_siguiente = 0;
    m_ultimo = -1;
}

// Adds the ticked positions that the matrix lacks and tells whether everything sent was accepted.
// It may throw; the ticks of the new codes then remain for another try.
bool ListaPuestos::agrega()
{
    const CursorEspera espera;
    VelaClientDataSet &matriz = m_matrizCursos ? m_dm.cdsMatrizCurso() : m_dm.cdsMatrizCertificPuesto();
    matriz.conectar();
    // Declared before the scope guard further down and so released after it: the leftovers are
    // dropped while the controls are still disabled.
    const ClientDataSet::ControlsDisabled quietos(matriz);
    // What is already there is not offered again: the ticks left are those of the new codes.
    const QStringList nuevos = m_modelo->quitaMarcasYDaNuevos(puestosDeMatriz(matriz));
    // Nothing to add counts as complete, so OK on an unticked list simply closes the dialog.
    if (nuevos.isEmpty()) {
        return true;
    }
    // Whatever the server did not take (or a failure left behind) is dropped: the accepted rows
    // stay saved and nothing half-typed is left in the matrix.
    const auto descarta = qScopeGuard([&matriz] {
        // The row being typed is cancelled before the change log, so that it is not left open when
        // the remaining changes go. The guard runs on a normal return as well as on an exception.
        if (matriz.state() == DataSetState::Insert || matriz.state() == DataSetState::Edit) {
            matriz.cancel();
        }
        if (matriz.changeCount() > 0) {
            matriz.cancelUpdates();
        }
    });
    {
        // The new rows have no levels of their own: the levels' data set follows once, at the end.
        const ClientDataSet::DetailsHeld niveles(matriz);
        PuestosCatalogos::guardaEntrenaPuestosProg(m_dm, nuevos, m_curso, m_matrizCursos);
    }
    matriz.enviar();
    // The count is taken before the guard runs, so rows left pending still give false although
    // they are dropped right after.
    return matriz.changeCount() == 0;
}

// An exception leaves the dialog open for another try. An incomplete add shows an error but closes
// it, since the accepted rows are already saved.
void ListaPuestos::accept()
{
    bool completo = true;
    if (!atrapaError(windowTitle(), [this, &completo] { completo = agrega(); })) {
        return;
    }
    if (!completo) {
        dialogoError(windowTitle(), kListaPuestosIncompleto, 0);
    }
    VelaDlgModal::accept();
}

// True means the dialog was accepted, not that every position was added: accept closes it after an
// incomplete add too.
bool muestraListaPuestos(DmCatalogos &dm, const QString &curso, bool matrizCursos)
{
    ListaPuestos lista(dm);
    lista.setCurso(curso);
    lista.setMatrizCursos(matrizCursos);
    return ejecutaModal(lista) == mrOk;
}

} // namespace cardo
