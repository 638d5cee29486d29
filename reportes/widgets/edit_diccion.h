#pragma once

#include "ui/data/field_data_link.h"
#include "ui/forms/base_edicion.h"

#include <QAbstractListModel>
#include <QComboBox>

namespace cardo {

class CheckTabla;
class DmBaseDiccionario;
class VelaDBEdit;
class VelaDBNumero;

// The tables of the dictionary's table combo: one entry for every code from -32768 to 32767, its
// text the table's title from the program's title table, each read only when shown.
class ModeloTablasDiccion final : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int kPrimerCodigo = -32768;
    static constexpr int kCodigos = 65536;

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The titles were loaded again.
    void refresca();
};

// The key combo of the dictionary field's table, bound to the entity code of the field.
class ComboTablasDiccion final : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboTablasDiccion(QWidget *parent = nullptr);
    ~ComboTablasDiccion() override;

    ModeloTablasDiccion *modelo() const { return m_modelo; }
    void setDataSource(DataSource *source);
    void setDataField(const QString &name);
    // The code chosen; kPrimerCodigo - 1 when none is.
    int codigo() const { return currentIndex() + ModeloTablasDiccion::kPrimerCodigo; }

    void showPopup() override;
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void muestraDato();
    void escribeCampo();
    void cambioElegido();

    ModeloTablasDiccion *m_modelo;
    FieldDataLink m_link;
};

// "Diccionario de Datos": one field of the report data dictionary, its table, name, description,
// width, mask, keywords, short title and confidentiality. Fields are neither added nor deleted
// here; a change is sent when it is posted.
class EditDiccion final : public BaseEdicion
{
    Q_OBJECT
public:
    static QString clase() { return QStringLiteral("EditDiccion"); }
    static constexpr int kDerecho = 162;
    static constexpr int kAyuda = 60653;

    explicit EditDiccion(DmBaseDiccionario &dm, QWidget *parent = nullptr);

    ComboTablasDiccion *tabla() const { return m_tabla; }

protected:
    void conectaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;

private:
    DmBaseDiccionario &m_dm;
    ComboTablasDiccion *m_tabla;
    VelaDBEdit *m_nombre;
    VelaDBEdit *m_titulo;
    VelaDBNumero *m_ancho;
    VelaDBEdit *m_mascara;
    VelaDBEdit *m_claves;
    VelaDBEdit *m_corto;
    CheckTabla *m_confidencial;
};

} // namespace cardo
