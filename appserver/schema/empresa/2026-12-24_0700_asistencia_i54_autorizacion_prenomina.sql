-- The user who authorized an employee's pre-payroll of a period (0 while nobody has).

ALTER TABLE NOMINA ADD COLUMN NO_SUP_OK INTEGER NOT NULL DEFAULT 0;
