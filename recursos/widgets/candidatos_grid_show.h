#pragma once

#include "process/widgets/base_grid_show.h"

namespace cardo {

class DmRecursos;

// "Lista de Candidatos": the recruiting candidates the search found; a candidate already hired is
// drawn in red and cannot be accepted.
class CandidatosGridShow final : public BaseGridShow
{
    Q_OBJECT
public:
    explicit CandidatosGridShow(DmRecursos &dm, QWidget *parent = nullptr);

    // The employee hired from the current candidate (below 1: none).
    int contratado() const;
    // The rows shown in red.
    bool enRojo(int renglon) const;
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DmRecursos &m_dm;
};

} // namespace cardo
