#pragma once

#include "catalogos/puestos.h"
#include "ui/core/vela_dlg_modal.h"

#include <QAbstractListModel>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListView;
class QPushButton;

namespace cardo {

class ClientDataSet;
class DmCatalogos;

// The codes a matrix holds, as their UTF-8 one after another in one buffer with one open-addressing
// table of where each starts: a matrix of ten thousand positions costs a few allocations, not a
// text and a hash node per code. A code is looked up as the list keeps it.
class CodigosMatriz final
{
public:
    CodigosMatriz() = default;
    CodigosMatriz(std::initializer_list<QString> codigos);

    void reserve(qsizetype cuantos);
    // Whether the code was new (false: it was there already).
    bool insert(std::string_view utf8);
    bool insert(QStringView codigo);
    bool contains(QStringView codigo) const;
    qsizetype size() const { return qsizetype(m_inicios.size()); }

private:
    std::uint32_t busca(std::string_view utf8, std::uint64_t hash) const;
    void rehace(std::size_t tamano);

    std::string m_bytes;
    std::vector<std::uint32_t> m_inicios; // where each code starts; it ends where the next starts
    std::vector<std::uint64_t> m_tabla;   // the hash's high half and a code's number plus one; 0: none
};

// The codes of the ticked "code=description" items that the matrix does not hold yet, in list
// order: codes are compared, so a position renamed since the matrix was read is still known.
QStringList puestosPorAgregar(const QStringList &marcados, const CodigosMatriz &enMatriz);
// The same over the codes themselves, as the list keeps them beside its items.
QStringList codigosPorAgregar(const QStringList &codigos, const CodigosMatriz &enMatriz);
// The code of a "code=description" item.
QString codigoDePuesto(QStringView texto);
// The positions (PU_CODIGO) of every row of a matrix data set.
CodigosMatriz puestosDeMatriz(ClientDataSet &matriz);

// The rows of the position list: each "code=description" text with its code and its tick. Filling,
// ticking all and reading the ticks work on the whole list at once, with one reset or one change
// signal, so that a company's thousands of positions cost no signal per row.
class ModeloListaPuestos final : public QAbstractListModel
{
    Q_OBJECT
public:
    // The item's code, kept when the list was filled.
    static constexpr int kCodigoRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The texts, none ticked.
    void llena(TextosPuestos textos);
    void llena(const QStringList &textos) { llena(TextosPuestos(textos)); }
    void marcaTodos(bool marca);
    QStringView texto(int fila) const { return m_textos.texto(fila); }
    bool marcado(int fila) const { return m_marcas.at(std::size_t(fila)) != 0; }
    // The codes of the ticked rows, in list order.
    QStringList codigosMarcados() const;
    // Unticks the ticked rows whose code the matrix holds, and those without a code: the rows
    // left ticked are those whose codes codigosPorAgregar gives.
    void quitaMarcas(const CodigosMatriz &enMatriz);
    // Both in one pass, as OK needs them: unticks as quitaMarcas does and gives the codes of the rows
    // left ticked, each once, in list order (what codigosPorAgregar gives for codigosMarcados).
    QStringList quitaMarcasYDaNuevos(const CodigosMatriz &enMatriz);

private:
    // The codes of the texts, taken when first asked for: OK needs them, showing the list does not.
    const QStringList &codigos() const;

    TextosPuestos m_textos;
    mutable QStringList m_codigos;
    std::vector<char> m_marcas;
};

// "Lista de Puestos": ticks positions to add at once to a course of the training matrix or to a
// certification of the certification matrix, with a forward search over the list. OK appends
// one row per ticked position that the matrix lacks and sends them together; rows the server
// refuses are dropped and the accepted ones stay.
class ListaPuestos final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit ListaPuestos(DmCatalogos &dm, QWidget *parent = nullptr);

    // The course (or certification) that receives the positions, and which matrix it is.
    void setCurso(const QString &curso) { m_curso = curso; }
    void setMatrizCursos(bool cursos) { m_matrizCursos = cursos; }

    QListView *lista() const { return m_lista; }
    ModeloListaPuestos *modelo() const { return m_modelo; }
    QCheckBox *soloActivos() const { return m_soloActivos; }
    QLineEdit *busca() const { return m_busca; }
    QPushButton *buscar() const { return m_buscar; }
    QPushButton *prenderTodos() const { return m_prender; }
    QPushButton *apagarTodos() const { return m_apagar; }

    void accept() override;
    // Shows the "code=description" texts, none ticked; each item keeps its code.
    void llenaCon(TextosPuestos puestos);
    // Selects the next item holding the search text.
    void buscaSiguiente();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool enterEsDelControl(const QWidget *widget) const override;

private:
    void llena();
    void marcaTodos(bool marca);
    bool agrega();

    DmCatalogos &m_dm;
    QString m_curso;
    bool m_matrizCursos = true;
    ModeloListaPuestos *m_modelo;
    QListView *m_lista;
    QCheckBox *m_soloActivos;
    QLineEdit *m_busca;
    QPushButton *m_buscar;
    QPushButton *m_prender;
    QPushButton *m_apagar;
    // The text last searched and the item after its last match (-1: none found yet).
    QString m_buscado;
    int m_siguiente = 0;
    int m_ultimo = -1;
};

// Opens the position list for a course (or certification); true when it closed with OK.
bool muestraListaPuestos(DmCatalogos &dm, const QString &curso, bool matrizCursos);

} // namespace cardo
