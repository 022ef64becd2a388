# Run by `cmake --install` before anything is copied: notes which of the
# folders the install writes into do not exist yet, so that the uninstall
# target removes those (once empty) and never a folder that was there before.
# The folders other software shares (bin/, share/, share/applications/, ...)
# are never noted, even where this install made them.
# Set by the caller: QUINDLE_INSTALL_FOLDERS and QUINDLE_SHARED_FOLDERS
# (relative to the prefix), and QUINDLE_FOLDER_RECORD (the record, beside
# install_manifest.txt).
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(record "${QUINDLE_FOLDER_RECORD}")
if(CMAKE_INSTALL_COMPONENT)
  set(record "${record}_${CMAKE_INSTALL_COMPONENT}")
endif()
set(record "${record}.txt")

# Folders an earlier install made and no uninstall removed are still ours.
set(created)
if(EXISTS "${record}")
  file(STRINGS "${record}" earlier)
  foreach(folder IN LISTS earlier)
    if(IS_DIRECTORY "${folder}")
      list(APPEND created "${folder}")
    endif()
  endforeach()
endif()
# The highest missing folder on each path that is not a shared one: all
# below it is made by us too.
foreach(relative IN LISTS QUINDLE_INSTALL_FOLDERS)
  set(folder "${prefix}")
  set(below "")
  string(REPLACE "/" ";" parts "${relative}")
  foreach(part IN LISTS parts)
    set(folder "${folder}/${part}")
    set(below "${below}${part}")
    list(FIND QUINDLE_SHARED_FOLDERS "${below}" shared)
    set(below "${below}/")
    if(shared EQUAL -1 AND NOT EXISTS "${folder}")
      list(APPEND created "${folder}")
      break()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES created)
string(REPLACE ";" "\n" text "${created}")
file(WRITE "${record}" "${text}\n")
