create table item (id integer primary key, name text not null check (length(name) > 0));
