#pragma once

#include "process/widgets/base_grid_select.h"

#include <array>
#include <functional>

namespace cardo {

class ClientDataSet;

// The grid of an event run (and of the kardex import): the employee, the event and its date, then
// only the columns of the operations that some row of the list uses. An operation is named by
// its flag field ("TV_CAMBSAL" "S" for a salary change, "TV_KARDEX" not empty for a kardex
// movement, ...); a flag field that the list lacks, or that no row uses, adds nothing. The
// columns of the salary, position, shift, contract, benefits and org level changes show their
// value only in the rows that make that change.
class EmpEventosGridSelect final : public BaseGridSelect
{
    Q_OBJECT
public:
    static constexpr int kBanderas = 11;
    using Banderas = std::array<bool, kBanderas>;

    // global: the company's Boolean settings (128, job slots); nombreNivel: the org levels' names.
    explicit EmpEventosGridSelect(std::function<bool(int)> global = {},
                                  std::function<QString(int)> nombreNivel = {}, QWidget *parent = nullptr);

    // The flags that some row uses, in flag order (1 salary change .. 11 payroll type change).
    // The scan stops as soon as every flag present is in use and leaves the current row as it was.
    static Banderas banderasEnUso(ClientDataSet &dataSet);
    // The list's columns shown, in order.
    QStringList columnasVisibles() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<bool(int)> m_global;
    std::function<QString(int)> m_nombreNivel;
};

} // namespace cardo
