// Iteration over a vector of owned objects that yields the plain pointers the rest of the core holds.
#pragma once

#include <memory>
#include <vector>

#include <boost/iterator/transform_iterator.hpp>

template <class T> struct RS_OwnedPtrGet {
    T* operator()(std::unique_ptr<T> const& p) const { return p.get(); }
};

template <class T>
using RS_OwnedPtrIterator =
    boost::iterators::transform_iterator<RS_OwnedPtrGet<T>, typename std::vector<std::unique_ptr<T>>::const_iterator>;
