-- The employee's state is a key of the states' table (ENTIDAD.TB_CODIGO, up to 6 characters:
-- 'GTO', 'CMX'): the column grows to that size, so that a state is not cut to a code the table does
-- not have. The employees' view reads every column, so it is made again over the new one.
DROP VIEW COLABORA;
ALTER TABLE EMPLEADO ADD COLUMN CB_ESTADO_N VARCHAR(6);
UPDATE EMPLEADO SET CB_ESTADO_N = CB_ESTADO;
ALTER TABLE EMPLEADO DROP COLUMN CB_ESTADO;
ALTER TABLE EMPLEADO RENAME COLUMN CB_ESTADO_N TO CB_ESTADO;
CREATE VIEW COLABORA AS
    SELECT EMPLEADO.*,
           EMPLEADO.CB_APE_PAT || ' ' || COALESCE(EMPLEADO.CB_APE_MAT, '') || ', ' || EMPLEADO.CB_NOMBRES
               AS PRETTYNAME
    FROM EMPLEADO;
