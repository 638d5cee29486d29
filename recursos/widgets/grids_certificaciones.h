#pragma once

#include "recursos/widgets/grid_captura_recursos.h"

#include <QStyledItemDelegate>

class QLineEdit;
class QPlainTextEdit;

namespace cardo {

// The cell editors of the certification grids: a date editor on "Fecha" and a "Sí"/"No" list on
// "Aprobó", each over the cell being edited; what they hold goes to the row's field.
class EditorCertificacion final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Tipo { Fecha, Aprobo };
    EditorCertificacion(Tipo tipo, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    Tipo m_tipo;
};

// "Registro de Certificaciones por Empleado": several certifications of one employee at once. A new
// row proposes the date, approval and renewal of the row posted before it; OK gives every row the
// chosen employee.
class GridEmpCertific final : public GridCapturaRecursos
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 320000;
    static constexpr int kDerecho = 505;

    explicit GridEmpCertific(DmRecursos &dm, QWidget *parent = nullptr);
    VelaKeyLookup *empleado() const { return m_empleado; }
    void buscar() override;

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;
    bool enMayusculas(const Field &campo) const override;

private:
    VelaKeyLookup *m_empleado;
};

// "Registro de empleados certificados": one certification for several employees at once, optionally
// filled with the employees for whom it was programmed. OK gives every row the header's
// certification, graders and observations.
class GridGlobalCertific final : public GridCapturaRecursos
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 321000;
    static constexpr int kDerecho = 505;

    explicit GridGlobalCertific(DmRecursos &dm, QWidget *parent = nullptr);
    VelaKeyLookup *certificacion() const { return m_certificacion; }

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;

private:
    void agregaProgramadas();

    VelaKeyLookup *m_certificacion;
    QLineEdit *m_sinodales[3];
    QPlainTextEdit *m_observaciones;
};

// The editors of the two grids over their date and approval columns.
void instalaEditoresCertificacion(VelaDbGrid &grid);

// Open the grids modally (freed after each use); true when closed with OK.
bool abreGridEmpCertific(DmRecursos &dm);
bool abreGridGlobalCertific(DmRecursos &dm);

} // namespace cardo
