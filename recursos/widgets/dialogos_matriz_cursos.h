#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <vector>

class QCheckBox;
class QLabel;
class QStandardItemModel;
class QTableView;

namespace cardo {

class DmRecursos;
class VelaClientDataSet;

// "Configurar filtros de vista de Cursos Programados": which tables and catalogues (up to four)
// the plan of programmed courses offers as lookups, kept in the user's setting as a comma list of
// their numbers.
class ConfigFiltroCursos final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kMaximo = 4;

    explicit ConfigFiltroCursos(DmRecursos &dm, QWidget *parent = nullptr);
    ~ConfigFiltroCursos() override;

    // The box of a filter number, or nullptr.
    QCheckBox *caja(int numero) const;
    // The numbers ticked, in the boxes' order.
    QString listaMarcada() const;
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cargaDelAjuste();
    void sinCambios(bool sinCambios);

    DmRecursos &m_dm;
    std::vector<QCheckBox *> m_cajas;
    bool m_sinCambios = true;
};

// "Consulta de Historial": the records of one course taken by one employee (read only).
class VerHistorialMatrizCursos final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit VerHistorialMatrizCursos(QWidget *parent = nullptr);
    ~VerHistorialMatrizCursos() override;

    QTableView *grid() const { return m_grid; }
    QLabel *nombre() const { return m_nombre; }
    QLabel *curso() const { return m_curso; }
    // The rows of the data set's view (nullptr: none) with the employee's and the course's texts.
    void muestra(VelaClientDataSet *historia, const QString &nombre, const QString &curso);

private:
    QStandardItemModel *m_filas;
    QTableView *m_grid;
    QLabel *m_nombre;
    QLabel *m_curso;
};

} // namespace cardo
