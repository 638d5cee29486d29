#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace cardo {

class ClientDataSet;

// How a pivot of a data set's rows is laid out: a row tree of groups (a position) and items (an
// employee) under them, a column per distinct column code, each cell summarising the value field
// of the rows that fall in it. Items and columns are told apart by their codes, never by the texts
// they show, so two columns of one name stay two columns.
struct ConfigPivote final
{
    enum class Resumen : quint8 {
        Porcentaje, // sum ÷ count × 100; every cell and total shown as the percentage
        Proporcion, // sum ÷ count; an item's cell shown as is, a total as the percentage of it
    };
    struct Filtro final
    {
        QString campo;
        QString titulo;
    };

    QString campoGrupo;         // the row groups' text
    QString campoRenglon;       // the items' text
    QString campoCodigoRenglon; // the items' code (an integer); items sort by its sum
    QString campoColumna;       // the columns' text
    QString campoCodigoColumna; // the columns' code
    QString campoValor;         // the summarised number
    Resumen resumen = Resumen::Porcentaje;
    QString tituloGrupo;
    QString tituloRenglon;
    QString textoTotal = QStringLiteral("Total");
    // Fields whose values the user may restrict the rows to, one at a time each.
    std::vector<Filtro> filtros;
    // The status of a cell that is no grand total, from its value, whether it is an item's cell
    // and the view row of its first record (-1 for a group's cell); 0 is "none". Computed when the
    // rows arrive and when recalculaEstatus() is asked, never while painting.
    std::function<int(double valor, bool deRenglon, int primerRegistro)> estatus;
    // The background of each status (index = status); an empty colour leaves the default.
    std::vector<QColor> colores;
    // The text of an item's cell in place of its value, or a null string for the value's text.
    std::function<QString(double valor, int estatus, int primerRegistro)> textoCelda;
};

// The pivot of a data set's rows as a tree model: top-level rows are the groups, sorted by text,
// and one last "Total" row; each group's children are its items. Column 0 holds the row texts,
// columns 1..n the data columns sorted by text, and the last column the row's total. Each cell
// keeps its item's and column's codes (RolCodigoRenglon, RolCodigoColumna), its value, the
// number of its records and its status.
class ModeloPivote final : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Rol {
        RolCodigoRenglon = Qt::UserRole + 1, // int, 0 outside an item's row
        RolCodigoColumna,                    // QString, empty in the total column and column 0
        RolValor,                            // double: the summary
        RolSuma,                             // double: the sum of the values
        RolRegistros,                        // int: the records in the cell
        RolEstatus,                          // int
        RolPrimerRegistro,                   // int: the first record's view row, -1 for totals
        RolEsTotal,                          // bool: a group's or grand total
        RolEsGranTotal,                      // bool: the "Total" row or column
    };

    explicit ModeloPivote(ConfigPivote config, QObject *parent = nullptr);
    ~ModeloPivote() override;

    const ConfigPivote &config() const { return m_config; }
    // Its hooks may be set after construction; the next carga or recalculaEstatus uses them.
    ConfigPivote &config() { return m_config; }

    // Reads the data set's rows (through its view, without moving its cursor) and lays the pivot
    // out again under the filters chosen; the data set must stay unchanged until the next carga.
    void carga(const ClientDataSet &datos);
    // Empties the pivot.
    void limpia();
    // The statuses again (the rules behind them changed); the layout stays.
    void recalculaEstatus();

    // The filters: the distinct values of each filter field in the rows read (sorted), the value
    // chosen (empty: every row) and choosing one, which lays the pivot out again.
    QStringList valoresFiltro(int filtro) const;
    QString filtroElegido(int filtro) const;
    void eligeFiltro(int filtro, const QString &valor);

    int numGrupos() const { return int(m_grupos.size()); }
    int numColumnasDatos() const { return int(m_columnas.size()); }
    // The index of an item's cell, or an invalid one.
    QModelIndex indiceCelda(int codigoRenglon, const QString &codigoColumna) const;
    // The rows of the pivot as they would show with every group expanded: the header line, each
    // group's items (group text in the first column, item text in the second), the group's totals
    // ("<group> Total") and the grand total; numbers as doubles, the rest as texts.
    std::vector<std::vector<QVariant>> tablaExpandida() const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Acumulado
    {
        double suma = 0;
        int registros = 0;
        int primero = -1;
        int estatus = 0;
    };
    struct Renglon
    {
        int codigo = 0;
        qint64 orden = 0;
        QString texto;
        std::vector<Acumulado> celdas; // a column each, then the row's total
    };
    struct Grupo
    {
        QString texto;
        std::vector<Renglon> renglones;
        std::vector<Acumulado> totales; // a column each, then the group's total
    };
    struct Columna
    {
        QString codigo;
        QString texto;
    };
    struct LecturaFiltro;

    void arma();
    void recalculaEstatusSinAviso();
    const Acumulado *acumulado(const QModelIndex &index) const;
    double valor(const Acumulado &a) const;
    QString texto(const QModelIndex &index, const Acumulado &a) const;
    int estatusDe(const Acumulado &a, bool deRenglon) const;

    ConfigPivote m_config;
    const ClientDataSet *m_datos = nullptr;
    std::vector<QStringList> m_valoresFiltro;
    std::vector<QString> m_filtrosElegidos;
    std::vector<Columna> m_columnas;
    std::vector<Grupo> m_grupos;
    std::vector<Acumulado> m_granTotal; // a column each, then the grand total
};

} // namespace cardo
