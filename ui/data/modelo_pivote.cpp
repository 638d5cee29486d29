#include "ui/data/modelo_pivote.h"

#include "foundation/cell_view.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/number_format.h"
#include "foundation/spanish_collation.h"

#include <QFont>

#include <algorithm>
#include <deque>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace cardo {

namespace {

constexpr int kLotePivote = 4096;

// The texts of one field over the data set's view, a batch of rows at a time, as UTF-8 views that
// stay valid while the data set is unchanged (texts of other types are kept here).
class LectorTextoPivote final
{
public:
    explicit LectorTextoPivote(const Field *campo)
        : m_campo(campo)
    {}
    void lee(std::span<const int> renglones)
    {
        if (m_campo == nullptr) {
            return;
        }
        m_campo->cellsAt(renglones, m_celdas);
    }
    std::string_view texto(std::size_t i)
    {
        if (m_campo == nullptr || m_celdas[i].isNull()) {
            return {};
        }
        if (m_campo->isTextField()) {
            return m_celdas[i].rawBytes();
        }
        return m_guardados.emplace_back(m_celdas[i].asString().toStdString());
    }
    const CellView &celda(std::size_t i) const { return m_celdas[i]; }
    bool existe() const { return m_campo != nullptr; }

private:
    const Field *m_campo;
    std::vector<CellView> m_celdas;
    std::deque<std::string> m_guardados;
};

QString textoUtf8Pivote(std::string_view t)
{
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

// The order of texts by their Spanish sort keys: the permutation that sorts them.
std::vector<int> ordenTextosPivote(const std::vector<QString> &textos)
{
    std::vector<std::string> llaves(textos.size());
    for (std::size_t i = 0; i < textos.size(); ++i) {
        SpanishCollation::appendSortKey(textos[i].toStdString(), SpanishCollation::Case::Insensitive,
                                        llaves[i]);
    }
    std::vector<int> orden(textos.size());
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [&llaves](int a, int b) { return llaves[a] < llaves[b]; });
    return orden;
}

} // namespace

struct ModeloPivote::LecturaFiltro
{
    const Field *campo = nullptr;
    std::string elegido;
};

ModeloPivote::ModeloPivote(ConfigPivote config, QObject *parent)
    : QAbstractItemModel(parent)
    , m_config(std::move(config))
    , m_valoresFiltro(m_config.filtros.size())
    , m_filtrosElegidos(m_config.filtros.size())
{}

ModeloPivote::~ModeloPivote() = default;

void ModeloPivote::carga(const ClientDataSet &datos)
{
    m_datos = &datos;
    for (std::size_t f = 0; f < m_config.filtros.size(); ++f) {
        QStringList &valores = m_valoresFiltro[f];
        valores.clear();
        const Field *campo = datos.findField(m_config.filtros[f].campo);
        if (campo != nullptr) {
            std::unordered_map<std::string_view, int> vistos;
            std::vector<QString> textos;
            LectorTextoPivote lector(campo);
            std::vector<int> lote;
            for (int desde = 0; desde < datos.recordCount(); desde += kLotePivote) {
                lote.resize(std::size_t(std::min(kLotePivote, datos.recordCount() - desde)));
                std::iota(lote.begin(), lote.end(), desde);
                lector.lee(lote);
                for (std::size_t i = 0; i < lote.size(); ++i) {
                    const std::string_view t = lector.texto(i);
                    if (!t.empty() && vistos.emplace(t, 0).second) {
                        textos.push_back(textoUtf8Pivote(t));
                    }
                }
            }
            for (const int i : ordenTextosPivote(textos)) {
                valores << textos[std::size_t(i)];
            }
        }
        if (!valores.contains(m_filtrosElegidos[f])) {
            m_filtrosElegidos[f].clear();
        }
    }
    arma();
}

void ModeloPivote::limpia()
{
    beginResetModel();
    m_datos = nullptr;
    m_columnas.clear();
    m_grupos.clear();
    m_granTotal.clear();
    for (QStringList &v : m_valoresFiltro) {
        v.clear();
    }
    for (QString &e : m_filtrosElegidos) {
        e.clear();
    }
    endResetModel();
}

QStringList ModeloPivote::valoresFiltro(int filtro) const
{
    return filtro >= 0 && std::size_t(filtro) < m_valoresFiltro.size() ? m_valoresFiltro[std::size_t(filtro)]
                                                                       : QStringList();
}

QString ModeloPivote::filtroElegido(int filtro) const
{
    return filtro >= 0 && std::size_t(filtro) < m_filtrosElegidos.size()
               ? m_filtrosElegidos[std::size_t(filtro)]
               : QString();
}

void ModeloPivote::eligeFiltro(int filtro, const QString &valor)
{
    if (filtro < 0 || std::size_t(filtro) >= m_filtrosElegidos.size() ||
        m_filtrosElegidos[std::size_t(filtro)] == valor) {
        return;
    }
    m_filtrosElegidos[std::size_t(filtro)] = valor;
    if (m_datos != nullptr) {
        arma();
    }
}

void ModeloPivote::arma()
{
    beginResetModel();
    m_columnas.clear();
    m_grupos.clear();
    m_granTotal.clear();
    const ClientDataSet &datos = *m_datos;
    const auto campo = [&datos](const QString &nombre) {
        return nombre.isEmpty() ? nullptr : datos.findField(nombre);
    };
    LectorTextoPivote grupos(campo(m_config.campoGrupo));
    LectorTextoPivote nombres(campo(m_config.campoRenglon));
    LectorTextoPivote columnas(campo(m_config.campoCodigoColumna));
    LectorTextoPivote titulos(campo(m_config.campoColumna));
    const Field *codigos = campo(m_config.campoCodigoRenglon);
    const Field *valores = campo(m_config.campoValor);
    std::vector<LecturaFiltro> filtros;
    for (std::size_t f = 0; f < m_config.filtros.size(); ++f) {
        const Field *c = campo(m_config.filtros[f].campo);
        if (c != nullptr && !m_filtrosElegidos[f].isEmpty()) {
            filtros.push_back({c, m_filtrosElegidos[f].toStdString()});
        }
    }
    std::vector<LectorTextoPivote> lectoresFiltro;
    lectoresFiltro.reserve(filtros.size());
    for (const LecturaFiltro &f : filtros) {
        lectoresFiltro.emplace_back(f.campo);
    }

    // One pass over the rows: each row's item and column, its value; items, groups and columns
    // numbered as they first appear.
    struct Item
    {
        int grupo;
        int codigo;
        qint64 orden;
        QString texto;
    };
    std::vector<Item> items;
    std::vector<QString> textosGrupo;
    std::vector<QString> codigosColumna;
    std::vector<QString> textosColumna;
    std::unordered_map<std::string_view, int> indiceGrupo;
    std::unordered_map<std::string_view, int> indiceColumna;
    std::unordered_map<qint64, int> indiceItem;
    struct Registro
    {
        int renglon;
        int item;
        int columna;
        double valor;
    };
    std::vector<Registro> registros;
    registros.reserve(std::size_t(datos.recordCount()));
    std::vector<int> lote;
    std::vector<CellView> celdasCodigo;
    std::vector<CellView> celdasValor;
    for (int desde = 0; desde < datos.recordCount(); desde += kLotePivote) {
        lote.resize(std::size_t(std::min(kLotePivote, datos.recordCount() - desde)));
        std::iota(lote.begin(), lote.end(), desde);
        grupos.lee(lote);
        nombres.lee(lote);
        columnas.lee(lote);
        titulos.lee(lote);
        for (LectorTextoPivote &l : lectoresFiltro) {
            l.lee(lote);
        }
        if (codigos != nullptr) {
            codigos->cellsAt(lote, celdasCodigo);
        }
        if (valores != nullptr) {
            valores->cellsAt(lote, celdasValor);
        }
        for (std::size_t i = 0; i < lote.size(); ++i) {
            bool pasa = true;
            for (std::size_t f = 0; f < filtros.size() && pasa; ++f) {
                pasa = lectoresFiltro[f].texto(i) == filtros[f].elegido;
            }
            if (!pasa) {
                continue;
            }
            const std::string_view g = grupos.texto(i);
            const auto [itG, nuevoG] = indiceGrupo.emplace(g, int(textosGrupo.size()));
            if (nuevoG) {
                textosGrupo.push_back(textoUtf8Pivote(g));
            }
            const std::string_view c = columnas.texto(i);
            const auto [itC, nuevaC] = indiceColumna.emplace(c, int(codigosColumna.size()));
            if (nuevaC) {
                codigosColumna.push_back(textoUtf8Pivote(c));
                textosColumna.push_back(textoUtf8Pivote(titulos.existe() ? titulos.texto(i) : c));
            }
            const int codigo = codigos != nullptr ? celdasCodigo[i].asInteger() : 0;
            const qint64 llave = (qint64(itG->second) << 32) | quint32(codigo);
            const auto [itI, nuevoI] = indiceItem.emplace(llave, int(items.size()));
            if (nuevoI) {
                items.push_back({itG->second, codigo, 0, textoUtf8Pivote(nombres.texto(i))});
            }
            items[std::size_t(itI->second)].orden += codigo;
            registros.push_back(
                {lote[i], itI->second, itC->second, valores != nullptr ? celdasValor[i].asFloat() : 0.0});
        }
    }

    // Groups and columns by text, items by the sum of their codes (then by text).
    const std::vector<int> ordenColumnas = ordenTextosPivote(textosColumna);
    std::vector<int> posColumna(ordenColumnas.size());
    for (std::size_t i = 0; i < ordenColumnas.size(); ++i) {
        posColumna[std::size_t(ordenColumnas[i])] = int(i);
        m_columnas.push_back(
            {codigosColumna[std::size_t(ordenColumnas[i])], textosColumna[std::size_t(ordenColumnas[i])]});
    }
    const std::size_t anchoCeldas = m_columnas.size() + 1;
    const std::vector<int> ordenGrupos = ordenTextosPivote(textosGrupo);
    std::vector<int> posGrupo(ordenGrupos.size());
    for (std::size_t i = 0; i < ordenGrupos.size(); ++i) {
        posGrupo[std::size_t(ordenGrupos[i])] = int(i);
        Grupo grupo;
        grupo.texto = textosGrupo[std::size_t(ordenGrupos[i])];
        grupo.totales.resize(anchoCeldas);
        m_grupos.push_back(std::move(grupo));
    }
    std::vector<std::vector<int>> itemsDeGrupo(m_grupos.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        itemsDeGrupo[std::size_t(posGrupo[std::size_t(items[i].grupo)])].push_back(int(i));
    }
    std::vector<std::pair<int, int>> posItem(items.size());
    for (std::size_t g = 0; g < m_grupos.size(); ++g) {
        std::vector<int> &lista = itemsDeGrupo[g];
        std::stable_sort(lista.begin(), lista.end(), [&items](int a, int b) {
            const Item &x = items[std::size_t(a)];
            const Item &y = items[std::size_t(b)];
            return x.orden != y.orden ? x.orden < y.orden : x.texto < y.texto;
        });
        for (std::size_t k = 0; k < lista.size(); ++k) {
            Item &item = items[std::size_t(lista[k])];
            posItem[std::size_t(lista[k])] = {int(g), int(k)};
            m_grupos[g].renglones.push_back({item.codigo, item.orden, std::move(item.texto), {}});
            m_grupos[g].renglones.back().celdas.resize(anchoCeldas);
        }
    }
    m_granTotal.resize(anchoCeldas);
    const auto suma = [](Acumulado &a, const Registro &r) {
        a.suma += r.valor;
        if (a.registros++ == 0) {
            a.primero = r.renglon;
        }
    };
    const std::size_t total = m_columnas.size();
    for (const Registro &r : registros) {
        const auto [g, k] = posItem[std::size_t(r.item)];
        const std::size_t c = std::size_t(posColumna[std::size_t(r.columna)]);
        Renglon &renglon = m_grupos[std::size_t(g)].renglones[std::size_t(k)];
        Grupo &grupo = m_grupos[std::size_t(g)];
        suma(renglon.celdas[c], r);
        suma(renglon.celdas[total], r);
        suma(grupo.totales[c], r);
        suma(grupo.totales[total], r);
        suma(m_granTotal[c], r);
        suma(m_granTotal[total], r);
    }
    for (Grupo &g : m_grupos) {
        for (std::size_t c = 0; c < total; ++c) {
            g.totales[c].primero = -1;
        }
    }
    recalculaEstatusSinAviso();
    endResetModel();
}

void ModeloPivote::recalculaEstatusSinAviso()
{
    if (!m_config.estatus) {
        return;
    }
    const std::size_t total = m_columnas.size();
    for (Grupo &g : m_grupos) {
        for (Renglon &r : g.renglones) {
            for (std::size_t c = 0; c < total; ++c) {
                Acumulado &a = r.celdas[c];
                a.estatus = a.registros > 0 ? m_config.estatus(valor(a), true, a.primero) : 0;
            }
        }
        for (std::size_t c = 0; c < total; ++c) {
            Acumulado &a = g.totales[c];
            a.estatus = a.registros > 0 ? m_config.estatus(valor(a), false, -1) : 0;
        }
    }
}

void ModeloPivote::recalculaEstatus()
{
    recalculaEstatusSinAviso();
    if (!m_grupos.empty() && !m_columnas.empty()) {
        for (int g = 0; g < int(m_grupos.size()); ++g) {
            const QModelIndex grupo = index(g, 0);
            emit dataChanged(index(g, 1), index(g, columnCount() - 1));
            const int n = rowCount(grupo);
            if (n > 0) {
                emit dataChanged(index(0, 1, grupo), index(n - 1, columnCount() - 1, grupo));
            }
        }
    }
}

double ModeloPivote::valor(const Acumulado &a) const
{
    if (a.registros == 0) {
        return 0;
    }
    const double proporcion = a.suma / a.registros;
    return m_config.resumen == ConfigPivote::Resumen::Porcentaje ? proporcion * 100 : proporcion;
}

const ModeloPivote::Acumulado *ModeloPivote::acumulado(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() < 1) {
        return nullptr;
    }
    const std::size_t c = std::size_t(index.column() - 1);
    if (index.internalId() == 0) {
        if (std::size_t(index.row()) < m_grupos.size()) {
            return &m_grupos[std::size_t(index.row())].totales[c];
        }
        return &m_granTotal[c];
    }
    const Grupo &g = m_grupos[std::size_t(index.internalId() - 1)];
    return &g.renglones[std::size_t(index.row())].celdas[c];
}

QModelIndex ModeloPivote::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount(parent) || row >= rowCount(parent)) {
        return {};
    }
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : quintptr(0));
}

QModelIndex ModeloPivote::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0) {
        return {};
    }
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int ModeloPivote::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid()) {
        return m_grupos.empty() ? 0 : int(m_grupos.size()) + 1;
    }
    if (parent.internalId() != 0 || parent.column() != 0 || std::size_t(parent.row()) >= m_grupos.size()) {
        return 0;
    }
    return int(m_grupos[std::size_t(parent.row())].renglones.size());
}

int ModeloPivote::columnCount(const QModelIndex &) const
{
    return int(m_columnas.size()) + 2;
}

QString ModeloPivote::texto(const QModelIndex &index, const Acumulado &a) const
{
    if (a.registros == 0) {
        return {};
    }
    const bool deRenglon = index.internalId() != 0 && index.column() <= int(m_columnas.size());
    const double v = valor(a);
    if (deRenglon) {
        if (m_config.textoCelda) {
            QString propio = m_config.textoCelda(v, a.estatus, a.primero);
            if (!propio.isNull()) {
                return propio;
            }
        }
        return m_config.resumen == ConfigPivote::Resumen::Porcentaje ? formatFloat(QStringLiteral("0.##"), v)
                                                                     : formatFloat(QStringLiteral("0"), v);
    }
    const double porcentaje = m_config.resumen == ConfigPivote::Resumen::Porcentaje ? v : v * 100;
    return formatFloat(QStringLiteral("0.00"), porcentaje) + QLatin1Char('%');
}

QVariant ModeloPivote::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const bool deRenglon = index.internalId() != 0;
    const bool granRenglon = !deRenglon && std::size_t(index.row()) == m_grupos.size();
    const bool granColumna = index.column() == int(m_columnas.size()) + 1;
    if (role == Qt::FontRole) {
        if (deRenglon && !granColumna) {
            return {};
        }
        QFont negrita;
        negrita.setBold(true);
        return negrita;
    }
    if (index.column() == 0) {
        switch (role) {
        case Qt::DisplayRole:
            if (granRenglon) {
                return m_config.textoTotal;
            }
            return deRenglon ? m_grupos[std::size_t(index.internalId() - 1)]
                                   .renglones[std::size_t(index.row())]
                                   .texto
                             : m_grupos[std::size_t(index.row())].texto;
        case RolCodigoRenglon:
            return deRenglon ? m_grupos[std::size_t(index.internalId() - 1)]
                                   .renglones[std::size_t(index.row())]
                                   .codigo
                             : 0;
        case RolEsTotal:
            return !deRenglon;
        case RolEsGranTotal:
            return granRenglon;
        default:
            return {};
        }
    }
    const Acumulado *a = acumulado(index);
    switch (role) {
    case Qt::DisplayRole:
        return texto(index, *a);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (a->estatus > 0 && std::size_t(a->estatus) < m_config.colores.size() &&
            m_config.colores[std::size_t(a->estatus)].isValid()) {
            return m_config.colores[std::size_t(a->estatus)];
        }
        return {};
    case RolCodigoRenglon:
        return deRenglon && !granColumna
                   ? m_grupos[std::size_t(index.internalId() - 1)].renglones[std::size_t(index.row())].codigo
                   : 0;
    case RolCodigoColumna:
        return granColumna ? QString() : m_columnas[std::size_t(index.column() - 1)].codigo;
    case RolValor:
        return valor(*a);
    case RolSuma:
        return a->suma;
    case RolRegistros:
        return a->registros;
    case RolEstatus:
        return a->estatus;
    case RolPrimerRegistro:
        return a->primero;
    case RolEsTotal:
        return !deRenglon || granColumna;
    case RolEsGranTotal:
        return granRenglon || granColumna;
    default:
        return {};
    }
}

QVariant ModeloPivote::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) {
        return QAbstractItemModel::headerData(section, orientation, role);
    }
    if (section == 0) {
        return m_config.tituloRenglon.isEmpty()
                   ? m_config.tituloGrupo
                   : m_config.tituloGrupo + QStringLiteral(" / ") + m_config.tituloRenglon;
    }
    if (section == int(m_columnas.size()) + 1) {
        return m_config.textoTotal;
    }
    return m_columnas[std::size_t(section - 1)].texto;
}

Qt::ItemFlags ModeloPivote::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QModelIndex ModeloPivote::indiceCelda(int codigoRenglon, const QString &codigoColumna) const
{
    const auto col = std::find_if(m_columnas.begin(), m_columnas.end(),
                                  [&codigoColumna](const Columna &c) { return c.codigo == codigoColumna; });
    if (col == m_columnas.end()) {
        return {};
    }
    for (std::size_t g = 0; g < m_grupos.size(); ++g) {
        const auto &renglones = m_grupos[g].renglones;
        for (std::size_t k = 0; k < renglones.size(); ++k) {
            if (renglones[k].codigo == codigoRenglon) {
                return index(int(k), int(col - m_columnas.begin()) + 1, index(int(g), 0));
            }
        }
    }
    return {};
}

std::vector<std::vector<QVariant>> ModeloPivote::tablaExpandida() const
{
    std::vector<std::vector<QVariant>> tabla;
    std::vector<QVariant> encabezado{m_config.tituloGrupo, m_config.tituloRenglon};
    for (const Columna &c : m_columnas) {
        encabezado.emplace_back(c.texto);
    }
    encabezado.emplace_back(m_config.textoTotal);
    tabla.push_back(std::move(encabezado));
    const auto celdas = [this](std::vector<QVariant> &fila, const QModelIndex &padre, int renglon) {
        for (int c = 1; c < columnCount(); ++c) {
            const QModelIndex i = index(renglon, c, padre);
            const Acumulado *a = acumulado(i);
            if (a->registros == 0) {
                fila.emplace_back(QString());
                continue;
            }
            const QString t = texto(i, *a);
            bool numero = false;
            const double v = t.toDouble(&numero);
            fila.emplace_back(numero ? QVariant(v) : QVariant(t));
        }
    };
    for (int g = 0; g < int(m_grupos.size()); ++g) {
        const QModelIndex grupo = index(g, 0);
        for (int k = 0; k < rowCount(grupo); ++k) {
            std::vector<QVariant> fila{m_grupos[std::size_t(g)].texto,
                                       m_grupos[std::size_t(g)].renglones[std::size_t(k)].texto};
            celdas(fila, grupo, k);
            tabla.push_back(std::move(fila));
        }
        std::vector<QVariant> fila{m_grupos[std::size_t(g)].texto + QLatin1Char(' ') + m_config.textoTotal,
                                   QString()};
        celdas(fila, {}, g);
        tabla.push_back(std::move(fila));
    }
    if (!m_grupos.empty()) {
        std::vector<QVariant> fila{m_config.textoTotal, QString()};
        celdas(fila, {}, int(m_grupos.size()));
        tabla.push_back(std::move(fila));
    }
    return tabla;
}

} // namespace cardo
