-- The employees whose payroll receipts are stamped, employees and transferred ones, with the
-- columns of the employees' view: the receipt reports read it when the company counts its
-- transferred employees. The stand-in keeps no transferred employees, so it holds the employees.
-- It is made over the table itself, so that a later change of the employees' view need not
-- touch it.
CREATE VIEW V_EMP_TIMB AS
    SELECT EMPLEADO.*,
           EMPLEADO.CB_APE_PAT || ' ' || COALESCE(EMPLEADO.CB_APE_MAT, '') || ', ' || EMPLEADO.CB_NOMBRES
               AS PRETTYNAME
    FROM EMPLEADO;
