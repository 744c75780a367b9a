-- The database's own default collation, which a table made without one of its own takes: the
-- first builds created the database in utf8mb4_general_ci.
ALTER DATABASE CHARACTER SET utf8mb4 COLLATE utf8mb4_uca1400_ai_ci;
